// Slot keywords of the rule file and their codes.
#pragma once

#include <array>
#include <string_view>

#include "host/host_interface.h"

namespace vestaro {

inline constexpr EquipSlot noSlot = 0;

// Keywords by code: index 0 is unused ("none").
inline constexpr std::array<std::string_view, 6> slotKeywords{"",       "ACCESSORY", "ARMOR",
                                                              "HELMET", "WEAPON",    "SHIELD"};

// The code of an exact, upper-case keyword; 0 for any other text.
EquipSlot slotFromKeyword(std::string_view text);

}  // namespace vestaro
