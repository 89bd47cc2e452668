/*
 * Decides which battler sets are painted into a hero's poses, from the bottom layer up. outfitOf
 * reads the hero's record into an Outfit through the equipSlots table. planLayers then walks the
 * store's rules in store order, adding each one that matches. Matching uses binary search, so a
 * rule's id lists must be sorted ascending.
 */
#include "compose/layer_plan.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "host/host_interface.h"

namespace vestaro {
namespace {

// Stored rules always name a slot 1..5; any other code reads as no item, as equippedItem does.
std::int32_t itemIn(const Outfit& outfit, EquipSlot slot) {
    // noSlot and any code outside the items array give 0, so a bad slot never indexes out of
    // range.
    if (slot <= noSlot || static_cast<std::size_t>(slot) >= outfit.items.size()) return 0;
    return outfit.items[static_cast<std::size_t>(slot)];
}

bool holds(std::span<const std::int32_t> ids, std::int32_t id) {
    return std::binary_search(ids.begin(), ids.end(), id);
}

// A rule matches only when both its battler-set list and its item list hold the outfit's values.
bool matches(const RuleWalk::Rule& rule, const Outfit& outfit) {
    return holds(rule.heroBattlerSets, outfit.battlerSet) &&
           holds(rule.itemIds, itemIn(outfit, rule.slot));
}

}  // namespace

std::int32_t equippedItem(const HeroRecord& hero, EquipSlot slot) {
    // Searches the slot table for the code and reads that member of the record; an unknown code
    // gives 0.
    for (const EquipSlotRow<HeroRecord>& row : equipSlots<>)
        if (row.code == slot) return hero.*row.item;
    return 0;
}

Outfit outfitOf(const HeroRecord& hero) {
    Outfit outfit;
    outfit.battlerSet = effectiveBattlerSet(hero);
    for (const EquipSlotRow<HeroRecord>& row : equipSlots<>)
        outfit.items[static_cast<std::size_t>(row.code)] = hero.*row.item;
    return outfit;
}

std::vector<PlannedLayer> planLayers(const Outfit& outfit, const RuleStore& store) {
    std::vector<PlannedLayer> layers;
    // Ensures the hero's own set is added exactly once.
    bool ownSetPlanned = false;
    const RuleWalk& walk = store.walk();
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const RuleWalk::Rule rule = walk[i];
        // Layers below 0 go beneath the hero's own set, 0 and above over it.
        if (!ownSetPlanned && rule.layer >= 0) {
            layers.push_back({outfit.battlerSet, nullptr});
            ownSetPlanned = true;
        }
        if (matches(rule, outfit)) layers.push_back({rule.rule->paintBattlerSet, rule.rule});
    }
    // When there are no rules, or every layer is below 0, the own set goes on top.
    if (!ownSetPlanned) layers.push_back({outfit.battlerSet, nullptr});
    return layers;
}

}  // namespace vestaro
