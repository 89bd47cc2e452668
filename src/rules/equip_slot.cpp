/*
 * Maps rule-file keywords to slot codes and joins slot keywords or names into message text through
 * one shared joiner.
 */
#include "rules/equip_slot.h"

#include <span>

namespace vestaro {
namespace {

template <typename Words>
std::string listed(const Words& words, std::string_view between, std::string_view last) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The last separator goes only before the final word: for a, b, c with ", " and " or "
        // this gives "a, b or c", and a single word stands alone.
        if (i > 0) list += i + 1 == words.size() ? last : between;
        list += words[i];
    }
    return list;
}

}  // namespace

EquipSlot slotFromKeyword(std::string_view text) {
    for (const EquipSlotRow<HeroRecord>& slot : equipSlots<>)
        if (text == slot.keyword) return slot.code;
    return noSlot;
}

std::string slotKeywordList(std::string_view between, std::string_view last) {
    // The subspan skips the unused index 0, so the keywords run in code order 1 to 5.
    return listed(std::span(slotKeywords).subspan(1), between, last);
}

std::string slotNameList(std::string_view between, std::string_view last) {
    std::array<std::string_view, slotCount> names{};
    for (std::size_t s = 0; s < slotCount; ++s) names[s] = equipSlots<>[s].name;
    return listed(names, between, last);
}

}  // namespace vestaro
