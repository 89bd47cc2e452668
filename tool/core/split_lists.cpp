#include "core/split_lists.h"

#include <algorithm>

#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isInteger(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return isDigits(text);
}

std::size_t withoutTrailingEmpty(std::span<const std::string_view> fields) {
    std::size_t count = fields.size();
    while (count > 0 && fields[count - 1].empty()) --count;
    return count;
}

std::string joined(std::span<const std::string_view> pieces) {
    std::string list;
    for (const std::string_view piece : pieces) {
        if (!list.empty()) list += ';';
        list += piece;
    }
    return list;
}

// What a split leaves where the slot and the layer should be: an id, and the slot or a note.
bool showsSplit(std::span<const std::string_view> fields) {
    return isDigits(fields[slotColumn]) || !isInteger(fields[layerColumn]);
}

}  // namespace

std::size_t meantColumnCount(std::span<const std::string_view> headerFields) {
    return std::max(withoutTrailingEmpty(headerFields), ruleColumnCount);
}

SplitReading readSplitLists(std::span<const std::string_view> fields, std::size_t meantColumns) {
    const std::size_t count = withoutTrailingEmpty(fields);
    if (count <= meantColumns) return {};
    const std::size_t extra = count - meantColumns;
    SplitReading uncertain;
    if (showsSplit(fields)) uncertain.verdict = SplitVerdict::uncertain;

    // The slot is the first cell after the item list that is not an id.
    std::size_t slot = slotColumn;
    while (slot < count && isDigits(fields[slot])) ++slot;
    const std::size_t itemExtra = slot - slotColumn;
    if (slot == count || itemExtra > extra) return uncertain;
    const std::size_t heroExtra = extra - itemExtra;
    const std::size_t heroFirst = heroBattlerSetsColumn + itemExtra;
    const auto heroPieces = fields.subspan(heroFirst, heroExtra + 1);
    if (!isDigits(fields[paintBattlerSetColumn + itemExtra]) || !isInteger(fields[layerColumn + itemExtra]) ||
        !std::all_of(heroPieces.begin(), heroPieces.end(), isDigits))
        return uncertain;

    SplitReading reading;
    reading.verdict = SplitVerdict::rejoined;
    reading.itemPieces = itemExtra + 1;
    reading.heroPieces = heroExtra + 1;
    reading.fields.emplace_back(fields[0]);
    reading.fields.push_back(joined(fields.subspan(itemIdsColumn, itemExtra + 1)));
    for (std::size_t field = slot; field < heroFirst; ++field) reading.fields.emplace_back(fields[field]);
    reading.fields.push_back(joined(heroPieces));
    for (std::size_t field = heroFirst + heroExtra + 1; field < count; ++field)
        reading.fields.emplace_back(fields[field]);
    return reading;
}

RowAsMeant readRowAsMeant(const RowEvent& event, FileShape shape, bool quotedComma, std::size_t meantColumns) {
    if (shape != FileShape::plain || event.tooLong || quotedComma || event.fieldCount <= meantColumns ||
        event.fieldCount > event.fields.size())
        return {};
    const SplitReading reading = readSplitLists(event.fields, meantColumns);
    RowAsMeant meant{reading.verdict, {}};
    if (reading.verdict != SplitVerdict::rejoined) return meant;
    for (std::size_t i = 0; i < reading.fields.size(); ++i) meant.text += (i == 0 ? "" : ",") + reading.fields[i];
    return meant;
}

}  // namespace vestaro::tool
