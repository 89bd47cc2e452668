#include "rules/equip_slot.h"

namespace vestaro {
namespace {

constexpr std::string_view keyword(EquipSlot slot) {
    return slotKeywords[static_cast<std::size_t>(slot)];
}

// The keywords differ in length, or in their first letter where the length is shared.
static_assert(keyword(1).size() == 9 && keyword(2).size() == 5);
static_assert(keyword(3).size() == 6 && keyword(4).size() == 6 && keyword(5).size() == 6);
static_assert(keyword(3)[0] == 'H' && keyword(4)[0] == 'W' && keyword(5)[0] == 'S');

}  // namespace

EquipSlot slotFromKeyword(std::string_view text) {
    // One comparison decides: the only keyword the text could be is known from its length.
    EquipSlot candidate = noSlot;
    switch (text.size()) {
        case 9: candidate = 1; break;
        case 5: candidate = 2; break;
        case 6: candidate = text[0] == 'H' ? 3 : text[0] == 'W' ? 4 : 5; break;
        default: return noSlot;
    }
    return text == keyword(candidate) ? candidate : noSlot;
}

}  // namespace vestaro
