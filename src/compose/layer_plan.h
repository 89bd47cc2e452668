// Which battler sets are painted into a hero's poses, and in which order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/equip_slot.h"
#include "rules/rule_store.h"
#include "rules/wardrobe_rule.h"
#include "vestaro/host_binding.h"

namespace vestaro {

// What the layer decision looks at: the hero's effective battler set and the item worn in each
// slot, indexed by EquipSlot (index 0, "no slot", stays 0).
struct Outfit {
    std::int32_t battlerSet = 0;
    std::array<std::int32_t, slotCount + 1> items{};
};

// The item worn in a slot 1..5, sign-extended; 0 for any other slot code. The record keeps its
// items as weapon, shield, armor, helmet, accessory: the slot codes go by name, not by position.
std::int32_t equippedItem(const HeroRecord& hero, EquipSlot slot);

// The hero's effectiveBattlerSet and the item in each slot 1..5 (equippedItem).
Outfit outfitOf(const HeroRecord& hero);

// One layer to paint. `rule` is the rule that asked for it, or null for the hero's own set.
struct PlannedLayer {
    std::int32_t battlerSet = 0;
    const WardrobeRule* rule = nullptr;
};

// The layers from the bottom up: every matching rule in store order, with the hero's own set placed
// just before the first rule whose layer is 0 or more (whether or not that rule matches), or on top
// when there is no such rule. A rule matches when the outfit's battler set is one of its
// heroBattlerSets and the item in its slot is one of its itemIds. The plug-in's pass and the
// command-line tool both use this, so what the tool shows is what the plug-in paints.
std::vector<PlannedLayer> planLayers(const Outfit& outfit, const RuleStore& store);

}  // namespace vestaro
