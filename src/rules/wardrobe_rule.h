// One validated rule of the rule file.
#pragma once

#include <compare>
#include <cstdint>

#include "host/host_interface.h"
#include "rules/id_set.h"

namespace vestaro {

// Field order is the store's sort order: layer, slot, paintBattlerSet, heroBattlerSets, itemIds.
struct WardrobeRule {
    std::int32_t layer = 0;
    EquipSlot slot = 0;
    std::int32_t paintBattlerSet = 0;
    IdSet heroBattlerSets;
    IdSet itemIds;

    friend auto operator<=>(const WardrobeRule&, const WardrobeRule&) = default;
    friend bool operator==(const WardrobeRule&, const WardrobeRule&) = default;
};

}  // namespace vestaro
