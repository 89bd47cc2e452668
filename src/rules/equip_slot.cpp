#include "rules/equip_slot.h"

#include <array>
#include <cstdint>

#include "rules/byte_scan.h"

namespace vestaro {
namespace {

constexpr std::string_view keyword(EquipSlot slot) {
    return slotKeywords[static_cast<std::size_t>(slot)];
}

// The keywords differ in length, or in their first letter where the length is shared.
static_assert(keyword(1).size() == 9 && keyword(2).size() == 5);
static_assert(keyword(3).size() == 6 && keyword(4).size() == 6 && keyword(5).size() == 6);
static_assert(keyword(3)[0] == 'H' && keyword(4)[0] == 'W' && keyword(5)[0] == 'S');

// The first eight bytes of a keyword as the word that wordAt reads from equal text.
constexpr std::uint64_t headWord(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size() && i < 8; ++i)
        word |= std::uint64_t{static_cast<std::uint8_t>(text[i])} << (8 * i);
    return word;
}

constexpr std::array<std::uint64_t, 6> keywordHeads{
    0, headWord(keyword(1)), headWord(keyword(2)), headWord(keyword(3)), headWord(keyword(4)),
    headWord(keyword(5))};

}  // namespace

EquipSlot slotFromKeyword(std::string_view text) {
    // One comparison decides: the only keyword the text could be is known from its length, and
    // its first eight bytes are compared as one word (the ninth of "ACCESSORY" on its own).
    EquipSlot candidate = noSlot;
    switch (text.size()) {
        case 9:
            if (text[8] != keyword(1)[8]) return noSlot;
            candidate = 1;
            break;
        case 5: candidate = 2; break;
        case 6: candidate = text[0] == 'H' ? 3 : text[0] == 'W' ? 4 : 5; break;
        default: return noSlot;
    }
    const std::size_t head = text.size() < 8 ? text.size() : 8;
    return wordAt(text, 0, head) == keywordHeads[static_cast<std::size_t>(candidate)] ? candidate
                                                                                    : noSlot;
}

}  // namespace vestaro
