#include "rules/equip_slot.h"

#include <cstddef>

namespace vestaro {

EquipSlot slotFromKeyword(std::string_view text) {
    for (std::size_t code = 1; code < slotKeywords.size(); ++code)
        if (text == slotKeywords[code]) return static_cast<EquipSlot>(code);
    return noSlot;
}

}  // namespace vestaro
