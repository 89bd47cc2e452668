#include "core/what_if.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/game_facts.h"
#include "core/game_names.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {
namespace {

using Slots = decltype(equipSlots<standin::Equipment>);

// The slot of a name as the what-if options write it, or null.
const EquipSlotRow<standin::Equipment>* slotNamed(std::string_view name) {
    // Compares exact names, so a caller lowers the text first, as parseEquipChange does.
    const Slots& slots = equipSlots<standin::Equipment>;
    const auto found = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot.name == name; });
    return found == slots.end() ? nullptr : &*found;
}

// A whole decimal number without sign or blanks, or nothing.
bool readNumber(std::string_view text, std::int32_t& value) {
    // A sign or blank in front is refused here, because from_chars would read a minus. Text after
    // the digits, such as "12a", or a value beyond std::int32_t fails the check below.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

std::int32_t readPosition(std::string_view text, const std::string& option, std::string_view value) {
    std::int32_t position = 0;
    // Negative positions cannot get past readNumber, so only the upper bound is checked.
    if (!readNumber(text, position) || position >= static_cast<std::int32_t>(standin::maxPartySize))
        throw WhatIfError(option + " " + std::string(value) + ": \"" + std::string(text) +
                          "\" is not a party position; write 0, 1, 2 or 3");
    return position;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    // Only ASCII letters are lowered; other bytes stay as they are.
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string heroAt(const standin::GameData& game, std::int32_t position) {
    // Dereferences the entry unchecked, so requireHero must have passed for this position.
    const auto& entry = game.party[static_cast<std::size_t>(position)];
    return "party position " + std::to_string(position) + " (hero " + heroText(game, entry->hero) + ")";
}

std::string occupiedPositions(const standin::GameData& game) {
    std::string list;
    // With heroes at 0 and 2 the list reads "0, 2"; with no hero at all it reads "none".
    for (std::size_t p = 0; p < game.party.size(); ++p)
        if (game.party[p]) list += (list.empty() ? "" : ", ") + std::to_string(p);
    return list.empty() ? "none" : list;
}

void requireHero(const standin::GameData& game, std::int32_t position, const std::string& option) {
    // The position is taken as in range, as readPosition keeps it below maxPartySize.
    if (!game.party[static_cast<std::size_t>(position)])
        throw WhatIfError(option + ": party position " + std::to_string(position) +
                          " is empty in game.json; positions with a hero: " + occupiedPositions(game));
}

}  // namespace

EquipChange parseEquipChange(std::string_view text) {
    const std::string option = "--equip";
    const std::size_t colon = text.find(':');
    // '=' is sought only from the colon on, so "1=2:x" finds none and is refused. In "0:weapon=13"
    // the colon is at 1 and '=' at 8, giving position "0", slot "weapon" and item "13".
    const std::size_t equals = text.find('=', colon == std::string_view::npos ? 0 : colon);
    if (colon == std::string_view::npos || equals == std::string_view::npos)
        throw WhatIfError(option + " " + std::string(text) +
                          ": write POSITION:SLOT=ITEM, for example 0:weapon=13");
    EquipChange change;
    change.position = readPosition(text.substr(0, colon), option, text);
    // The slot is stored lowered, so "Weapon" is accepted, while the error message quotes it as
    // written.
    change.slot = lowered(text.substr(colon + 1, equals - colon - 1));
    if (slotNamed(change.slot) == nullptr)
        throw WhatIfError(option + " " + std::string(text) + ": \"" +
                          std::string(text.substr(colon + 1, equals - colon - 1)) +
                          "\" is not a slot; write " + slotNameList());
    // There is no range check here; applyWhatIf compares the item with the game's items.
    if (!readNumber(text.substr(equals + 1), change.item))
        throw WhatIfError(option + " " + std::string(text) + ": \"" +
                          std::string(text.substr(equals + 1)) +
                          "\" is not an item id; write a whole number, 0 for nothing worn");
    return change;
}

BattlerSetChange parseBattlerSetChange(std::string_view text) {
    const std::string option = "--battler-set";
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw WhatIfError(option + " " + std::string(text) +
                          ": write POSITION=ID, for example 1=3");
    BattlerSetChange change;
    change.position = readPosition(text.substr(0, equals), option, text);
    // 0 is read like any other id; applyWhatIf takes it as the hero's own battler set.
    if (!readNumber(text.substr(equals + 1), change.battlerSet))
        throw WhatIfError(option + " " + std::string(text) + ": \"" +
                          std::string(text.substr(equals + 1)) +
                          "\" is not a battler set id; write a whole number, 0 for the hero's own");
    return change;
}

std::vector<AppliedChange> applyWhatIf(standin::GameData& game,
                                       const std::vector<EquipChange>& equip,
                                       const std::vector<BattlerSetChange>& battlerSets) {
    std::vector<AppliedChange> applied;
    // Gives itemText the item names for the applied lines.
    const GameFacts facts(game);
    for (const BattlerSetChange& change : battlerSets) {
        // The option is rebuilt from the parsed values, so messages show it in one form, such as
        // "--battler-set 1=3".
        const std::string option = "--battler-set " + std::to_string(change.position) + "=" +
                                   std::to_string(change.battlerSet);
        requireHero(game, change.position, option);
        // A change to 0 needs no lookup, because it means the hero's own set.
        if (change.battlerSet != 0 && game.findBattlerSet(change.battlerSet) == nullptr)
            throw WhatIfError(option + ": game.json has no battler set " +
                              std::to_string(change.battlerSet) +
                              "; use the id of one of its battlerSets, or 0 for the hero's own");
        standin::PartyEntry& entry = *game.party[static_cast<std::size_t>(change.position)];
        const standin::HeroEntry* hero = game.findHero(entry.hero);
        // A hero the game lacks counts as having set 0.
        const std::int32_t own = hero != nullptr ? hero->battlerSet : 0;
        // With no override, the hero's own set 5 and a change to 3, the line reads 5 -> 3. A
        // change to 0 clears the override, and the line ends at the hero's own set.
        const std::int32_t before = entry.battlerSetOverride != 0 ? entry.battlerSetOverride : own;
        const std::int32_t after = change.battlerSet != 0 ? change.battlerSet : own;
        entry.battlerSetOverride = change.battlerSet;
        applied.push_back({change.position, heroAt(game, change.position) + ": battler set " +
                                                battlerSetText(game, before) + " -> " +
                                                battlerSetText(game, after)});
    }
    for (const EquipChange& change : equip) {
        const std::string option = "--equip " + std::to_string(change.position) + ":" +
                                   change.slot + "=" + std::to_string(change.item);
        requireHero(game, change.position, option);
        // The slot holds a std::int16_t, so an item above 32767 is refused even when itemCount is
        // larger. Item 0 passes, and parsing lets no negative through.
        const std::int32_t highest =
            std::min<std::int32_t>(game.itemCount, std::numeric_limits<std::int16_t>::max());
        if (change.item > highest)
            throw WhatIfError(option + ": the game's items run from 1 to " +
                              std::to_string(game.itemCount) +
                              " (itemCount in game.json); use one of them, or 0 for nothing worn");
        // This is the slot's member pointer. slotNamed is not null for a change that
        // parseEquipChange built, because that function checked the name.
        std::int16_t& item = game.party[static_cast<std::size_t>(change.position)]->equipment.*
                             slotNamed(change.slot)->item;
        // Kept for the applied line before the slot is overwritten.
        const std::int16_t before = item;
        item = static_cast<std::int16_t>(change.item);
        applied.push_back({change.position, heroAt(game, change.position) + ": " + change.slot +
                                                " " + itemText(&facts, before) + " -> " +
                                                itemText(&facts, change.item)});
    }
    return applied;
}

std::vector<SlotItem> slotItems(const standin::Equipment& equipment) {
    std::vector<SlotItem> items;
    // Rows follow equipSlots, so the order is that of the slot table.
    for (const EquipSlotRow<standin::Equipment>& slot : equipSlots<standin::Equipment>)
        items.push_back({slot.name, equipment.*slot.item});
    return items;
}

}  // namespace vestaro::tool
