// Equipment slots: how the rule file, game.json and the host's record name each one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vestaro/host_binding.h"

namespace vestaro {

// Equipment slot code: 0 none, 1 accessory, 2 armor, 3 helmet, 4 weapon, 5 shield. Stored rules
// are ordered by it, so the codes are part of what check and the pass show.
using EquipSlot = std::int32_t;

inline constexpr EquipSlot noSlot = 0;

// One slot: its code, its keyword as the rule file writes it, its name as game.json, check's JSON
// and the what-if options write it, and where a record keeps the item worn in it.
template <typename Record>
struct EquipSlotRow {
    EquipSlot code;
    std::string_view keyword;
    std::string_view name;
    std::int16_t Record::*item;
};

// The slots in the order the host's record keeps them. `Record` is the host's HeroRecord or a
// record of ours that keeps the items under the same member names (the stand-in host's game data,
// a test's hero), so that all of them read the same rows.
template <typename Record = HeroRecord>
inline constexpr std::array<EquipSlotRow<Record>, 5> equipSlots{{
    {4, "WEAPON", "weapon", &Record::weapon},
    {5, "SHIELD", "shield", &Record::shield},
    {2, "ARMOR", "armor", &Record::armor},
    {3, "HELMET", "helmet", &Record::helmet},
    {1, "ACCESSORY", "accessory", &Record::accessory},
}};

inline constexpr std::size_t slotCount = equipSlots<>.size();

// Keywords by code: index 0 is unused ("none").
inline constexpr std::array<std::string_view, slotCount + 1> slotKeywords = [] {
    std::array<std::string_view, slotCount + 1> byCode{};
    for (const EquipSlotRow<HeroRecord>& slot : equipSlots<>)
        byCode.at(static_cast<std::size_t>(slot.code)) = slot.keyword;
    return byCode;
}();

static_assert(
    [] {
        for (std::size_t code = 1; code < slotKeywords.size(); ++code)
            if (slotKeywords[code].empty()) return false;
        return slotKeywords[0].empty();
    }(),
    "every code 1..5 names exactly one slot");

// The code of an exact, upper-case keyword; 0 for any other text.
EquipSlot slotFromKeyword(std::string_view text);

// The keywords in code order and the names in the record's order, as a message lists them:
// "ACCESSORY, ARMOR, HELMET, WEAPON or SHIELD" with the separators given by default.
std::string slotKeywordList(std::string_view between = ", ", std::string_view last = " or ");
std::string slotNameList(std::string_view between = ", ", std::string_view last = " or ");

// Copies the item worn in every slot from one record to another.
template <typename To, typename From>
constexpr void copyEquipment(To& to, const From& from) {
    for (std::size_t s = 0; s < slotCount; ++s) to.*equipSlots<To>[s].item = from.*equipSlots<From>[s].item;
}

}  // namespace vestaro
