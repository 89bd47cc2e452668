// One validated rule of the rule file.
#pragma once

#include <compare>
#include <cstdint>

#include "rules/equip_slot.h"
#include "rules/id_list.h"

namespace vestaro {

// Field order is the store's sort order: layer, slot, paintBattlerSet, heroBattlerSets, itemIds.
// The id sets compare as their ascending sequences, lexicographically.
struct WardrobeRule {
    std::int32_t layer = 0;
    EquipSlot slot = noSlot;
    std::int32_t paintBattlerSet = 0;
    IdSet heroBattlerSets;
    IdSet itemIds;

    friend auto operator<=>(const WardrobeRule&, const WardrobeRule&) = default;
    friend bool operator==(const WardrobeRule&, const WardrobeRule&) = default;
};

}  // namespace vestaro
