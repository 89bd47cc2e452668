// What game.json tells about the rows of a rule file: the items it names (what a rule's item ids
// are called and which slot each is worn in) and the battler sets the heroes use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game_data.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {

class GameFacts {
public:
    struct Item {
        std::int32_t id = 0;
        std::string name;
        EquipSlot slot = 0;  // 0: game.json does not say
    };

    GameFacts() = default;
    explicit GameFacts(const standin::GameData& game);

    // Whether game.json lists items at all: without a list nothing is known about any item.
    bool itemsListed() const { return itemsListed_; }
    const Item* item(std::int32_t id) const;
    bool heroesListed() const { return !heroBattlerSets_.empty(); }
    // Whether some hero, or a party member's replacement, uses the battler set.
    bool heroUses(std::int32_t battlerSet) const;

private:
    bool itemsListed_ = false;
    std::vector<Item> items_;                   // ascending by id
    std::vector<std::int32_t> heroBattlerSets_;  // ascending, each once
};

// "12 \"Iron Helm\"", or "12" for an item game.json does not name.
std::string itemText(const GameFacts* facts, std::int32_t id);

}  // namespace vestaro::tool
