/*
 * Recognises rule rows whose id lists a spreadsheet split into extra cells, and puts them back
 * together. readSplitLists does the work for one row: it counts the cells past the header's
 * columns, takes the run of plain ids where the slot belongs as item-list pieces, and gives the
 * remaining extra cells to the hero battler set list. showsSplitLists scans a whole file for a row
 * that proves splitting. readRowAsMeant applies the one-row reading to a row the loader read and
 * writes the rejoined row back as comma-separated text.
 */
#include "core/split_lists.h"

#include <algorithm>

#include "rules/row_reader.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

// Empty text is not an id, so an empty cell is never taken for a list piece.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One leading minus is allowed; "-" alone fails, since nothing is left to be digits.
bool isInteger(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return isDigits(text);
}

// Drops the empty cells a spreadsheet pads a row with at its end; a row of only empty cells counts
// 0.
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

// The slot is the first cell after the item list that is not an id: the item list's extra cells.
std::size_t itemExtraOf(std::span<const std::string_view> fields, std::size_t count) {
    std::size_t slot = slotColumn;
    while (slot < count && isDigits(fields[slot])) ++slot;
    return slot - slotColumn;
}

}  // namespace

std::size_t meantColumnCount(std::span<const std::string_view> headerFields) {
    return std::max(withoutTrailingEmpty(headerFields), ruleColumnCount);
}

SplitReading readSplitLists(std::span<const std::string_view> fields, std::size_t meantColumns, bool splitsShown) {
    const std::size_t count = withoutTrailingEmpty(fields);
    // No more cells than the header names: the row is read as whole.
    if (count <= meantColumns) return {};
    const std::size_t extra = count - meantColumns;
    SplitReading uncertain;
    // The fallback stays whole unless the row shows a split, so extra cells that are not list
    // pieces leave the row whole.
    if (showsSplit(fields)) uncertain.verdict = SplitVerdict::uncertain;

    const std::size_t itemExtra = itemExtraOf(fields, count);
    const std::size_t slot = slotColumn + itemExtra;
    // No cell left for the slot, or more item pieces than there are extra cells, leaves no single
    // way to rejoin the row.
    if (slot == count || itemExtra > extra) return uncertain;
    // Example: two cells past the header, one of them an extra item id, leaves heroExtra 1, so the
    // hero list takes the two cells from heroFirst.
    const std::size_t heroExtra = extra - itemExtra;
    const std::size_t heroFirst = heroBattlerSetsColumn + itemExtra;
    const auto heroPieces = fields.subspan(heroFirst, heroExtra + 1);
    // Each column that moved must still hold what it should, and every hero piece must be an id,
    // or the rejoining is not trusted.
    if (!isDigits(fields[paintBattlerSetColumn + itemExtra]) || !isInteger(fields[layerColumn + itemExtra]) ||
        !std::all_of(heroPieces.begin(), heroPieces.end(), isDigits))
        return uncertain;

    SplitReading reading;
    reading.verdict = SplitVerdict::rejoined;
    reading.itemPieces = itemExtra + 1;
    reading.heroPieces = heroExtra + 1;
    // The item list becomes one cell and the hero list joins `heroCells` cells; the cells after
    // them stay separate, which is how asNotes keeps possible notes apart.
    const auto put = [&](std::vector<std::string>& row, std::size_t heroCells) {
        row.emplace_back(fields[0]);
        row.push_back(joined(fields.subspan(itemIdsColumn, itemExtra + 1)));
        for (std::size_t field = slot; field < heroFirst; ++field) row.emplace_back(fields[field]);
        row.push_back(joined(fields.subspan(heroFirst, heroCells)));
        for (std::size_t field = heroFirst + heroCells; field < count; ++field) row.emplace_back(fields[field]);
    };
    put(reading.fields, heroExtra + 1);

    // Cells that end up past the header's columns when the hero list is read whole: ids there are
    // as likely notes as the rest of the list.
    const auto past = fields.subspan(count - heroExtra, heroExtra);
    // A past cell that is not an id cannot be a list piece, so only ids there, with no other row
    // proving a split, leave the row in doubt.
    if (heroExtra > 0 && !splitsShown && std::any_of(past.begin(), past.end(), isDigits)) {
        reading.verdict = SplitVerdict::uncertain;
        reading.mayBeNotes = true;
        put(reading.asNotes, 1);
    }
    return reading;
}

bool showsSplitItemList(std::span<const std::string_view> fields, std::size_t meantColumns) {
    const SplitReading reading = readSplitLists(fields, meantColumns, true);
    return reading.verdict == SplitVerdict::rejoined && reading.itemPieces > 1;
}

bool showsSplitLists(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t meantColumns = ruleColumnCount;
    // `header` turns false in the loop step, so a first line skipped for too many fields leaves
    // meantColumns at ruleColumnCount.
    for (bool header = true; !text.empty(); header = false) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lines with more fields than the cutter keeps are skipped, since not all their cells can
        // be seen.
        if (cutFields(line, fields, keptFieldCount) > keptFieldCount) continue;
        if (header) meantColumns = meantColumnCount(fields);
        else if (showsSplitItemList(fields, meantColumns)) return true;
    }
    return false;
}

RowAsMeant readRowAsMeant(const RowEvent& event, const ShapeFinding& shape, bool quotedComma,
                          std::size_t meantColumns) {
    // A file that is not plain, a row cut short, a comma in quotes, no extra fields, or fields not
    // all kept: the row is read as whole.
    if (shape.shape != FileShape::plain || event.tooLong || quotedComma || event.fieldCount <= meantColumns ||
        event.fieldCount > event.fields.size())
        return {};
    const SplitReading reading = readSplitLists(event.fields, meantColumns, shape.listsSplit);
    RowAsMeant meant{reading.verdict, reading.mayBeNotes, {}};
    if (reading.verdict != SplitVerdict::rejoined) return meant;
    for (std::size_t i = 0; i < reading.fields.size(); ++i) meant.text += (i == 0 ? "" : ",") + reading.fields[i];
    return meant;
}

}  // namespace vestaro::tool
