// Equipment slots, as rule files name them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vestaro {

// Equipment slot code: 0 none, 1 accessory, 2 armor, 3 helmet, 4 weapon, 5 shield.
using EquipSlot = std::int32_t;

inline constexpr EquipSlot noSlot = 0;

// Keywords by code: index 0 is unused ("none").
inline constexpr std::array<std::string_view, 6> slotKeywords{"",       "ACCESSORY", "ARMOR",
                                                              "HELMET", "WEAPON",    "SHIELD"};

// The code of an exact, upper-case keyword; 0 for any other text.
EquipSlot slotFromKeyword(std::string_view text);

}  // namespace vestaro
