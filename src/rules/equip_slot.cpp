#include "rules/equip_slot.h"

namespace vestaro {

EquipSlot slotFromKeyword(std::string_view text) {
    for (EquipSlot slot = 1; slot < static_cast<EquipSlot>(slotKeywords.size()); ++slot) {
        if (text == slotKeywords[static_cast<std::size_t>(slot)]) return slot;
    }
    return noSlot;
}

}  // namespace vestaro
