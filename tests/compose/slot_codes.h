// The slots the compose tests dress heroes in, by their codes in the rule file's slot table.
#pragma once

#include "rules/equip_slot.h"

namespace vestaro::test_slots {

inline constexpr EquipSlot armor = 2;
inline constexpr EquipSlot helmet = 3;
inline constexpr EquipSlot weapon = 4;

}  // namespace vestaro::test_slots
