/*
 * Builds, from game.json, an id-sorted item table and a sorted list of the battler sets that
 * heroes or party members' overrides use, with each set listed once. item() and heroUses() answer
 * from these by binary search. itemText writes an id followed by its quoted name when one is
 * known.
 */
#include "core/game_facts.h"

#include <algorithm>

#include "core/game_names.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {

// itemsListed_ is set whenever game.json has an items list, even an empty one. That keeps "no
// list" apart from "listed, but not this id".
GameFacts::GameFacts(const standin::GameData& game) : itemsListed_(game.items.has_value()) {
    if (game.items) {
        for (const standin::ItemEntry& entry : *game.items)
            items_.push_back({entry.id, entry.name, slotFromKeyword(entry.slot)});
        // The sort is what lets item() use lower_bound. If two entries share an id, the lookup
        // finds the first of them after sorting.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
    }
    for (const standin::HeroEntry& hero : game.heroes) heroBattlerSets_.push_back(hero.battlerSet);
    // Null party entries are skipped, and an override of 0 adds nothing.
    for (const auto& member : game.party)
        if (member && member->battlerSetOverride != 0)
            heroBattlerSets_.push_back(member->battlerSetOverride);
    std::sort(heroBattlerSets_.begin(), heroBattlerSets_.end());
    // unique only removes adjacent repeats, so it must run after the sort. heroUses relies on both
    // the order and the single entries.
    heroBattlerSets_.erase(std::unique(heroBattlerSets_.begin(), heroBattlerSets_.end()),
                           heroBattlerSets_.end());
}

const GameFacts::Item* GameFacts::item(std::int32_t id) const {
    const auto found = std::lower_bound(items_.begin(), items_.end(), id,
                                        [](const Item& item, std::int32_t i) { return item.id < i; });
    // lower_bound gives the first item whose id is not less than the one sought. With ids 3 and 7,
    // a lookup of 5 lands on 7; the ids differ, so the result is nullptr.
    return found != items_.end() && found->id == id ? &*found : nullptr;
}

bool GameFacts::heroUses(std::int32_t battlerSet) const {
    return std::binary_search(heroBattlerSets_.begin(), heroBattlerSets_.end(), battlerSet);
}

std::string itemText(const GameFacts* facts, std::int32_t id) {
    const GameFacts::Item* item = facts != nullptr ? facts->item(id) : nullptr;
    // A null facts pointer or an unknown id gives only the number, such as "12".
    return std::to_string(id) + (item != nullptr ? quotedName(item->name) : std::string());
}

}  // namespace vestaro::tool
