// What-if changes to a game's party, asked for on the command line and applied to the stand-in
// host's party before the pass, so that a game maker can see an outfit without editing game.json.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game_data.h"

namespace vestaro::tool {

// `--equip POSITION:SLOT=ITEM`: the hero at a party position wears another item in one slot.
struct EquipChange {
    std::int32_t position = 0;
    std::string slot;  // weapon, shield, armor, helmet or accessory
    std::int32_t item = 0;
};

// `--battler-set POSITION=ID`: the hero at a party position is drawn with another battler set.
struct BattlerSetChange {
    std::int32_t position = 0;
    std::int32_t battlerSet = 0;
};

// A what-if option that cannot be read or applied; the message names the option and its value and
// says what to write instead.
class WhatIfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

EquipChange parseEquipChange(std::string_view text);
BattlerSetChange parseBattlerSetChange(std::string_view text);

// One change as it was applied, in the game maker's terms.
struct AppliedChange {
    std::int32_t position = 0;
    std::string text;  // e.g. `weapon 12 "Long Sword" -> 13 "Oak Staff"`
};

// Applies the changes in order (a later change of the same slot wins) to the game's party. Throws
// WhatIfError for an empty position, an item outside the game's items or a battler set the game
// does not have.
std::vector<AppliedChange> applyWhatIf(standin::GameData& game,
                                       const std::vector<EquipChange>& equip,
                                       const std::vector<BattlerSetChange>& battlerSets);

// The five slots in the order the tool lists them, with the item a party entry wears there.
struct SlotItem {
    std::string_view slot;
    std::int16_t item = 0;
};
std::vector<SlotItem> slotItems(const standin::Equipment& equipment);

}  // namespace vestaro::tool
