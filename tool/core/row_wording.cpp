#include "core/row_wording.h"

#include "core/tool_paths.h"

#include "core/row_text.h"

namespace vestaro::tool {
namespace {

// The frames of findings whose sentence differs by case; the finding table's row places them.
namespace phrase {
constexpr std::string_view bigEndian = "big-endian";
constexpr std::string_view littleEndian = "little-endian";
constexpr std::string_view withByteOrderMark = ", with a byte order mark";
constexpr std::string_view zipWorkbook = "an .xlsx or .ods file: its bytes start as a zip archive's";
constexpr std::string_view oleWorkbook = "an .xls file: its bytes start as an OLE compound file's";

constexpr std::string_view lineTooLong =
    "the line is longer than {bound} bytes, more than any rule needs, so the plug-in reads past it";
constexpr std::string_view rowEmpty = "the row is empty";
constexpr std::string_view cellsAllEmpty = "the row's cells are all empty ({cells})";
constexpr std::string_view tooFewFields =
    "the row has {fields}; a rule needs at least {needed} (the hero battler sets are the 8th, column H)";
constexpr std::string_view slotUnknown = "slot {slot} is not a slot keyword (use {keywords})";
constexpr std::string_view slotLookalike = "slot {slot} is not a slot keyword (did you mean {keyword}?)";
constexpr std::string_view paintBelowZero = "battler set to paint {value} is below 0";
constexpr std::string_view paintAboveCount =
    "battler set to paint {value} is above the battler set count {bound}";
constexpr std::string_view noHeroSet = "no hero battler set";
constexpr std::string_view heroSetBelowZero = "hero battler set {value} is below 0";
constexpr std::string_view heroSetAboveCount =
    "hero battler set {value} is above the battler set count {bound}";
constexpr std::string_view noItem = "no item id";
constexpr std::string_view itemBelowZero = "item id {value} is below 0";
constexpr std::string_view itemAboveCount = "item id {value} is above the item count {bound}";

constexpr std::string_view deleteEmptyRows =
    "delete the empty rows below the rules (select them in the spreadsheet, Delete Rows), or write a "
    "rule on them";
constexpr std::string_view writeEightFields =
    "write eight comma-separated fields: name, item ids, slot, note, battler set to paint, layer, "
    "note, hero battler sets";
constexpr std::string_view writeAKeyword = "write one of {keywords}, in upper case";
constexpr std::string_view writeTheKeyword = "write {keyword} exactly: upper case, nothing before or after it";

constexpr std::string_view numberEmpty = "the {what} is empty and reads as 0";
constexpr std::string_view numberNoDigits = "the {what} {text} does not start with digits and reads as 0";
constexpr std::string_view numberOutOfRange =
    "the {what} {text} lies outside the 32-bit range and reads as {value}";
constexpr std::string_view numberTextAfterDigits =
    "the {what} {text} has text after its digits, which is ignored: it reads as {value}";

constexpr std::string_view pieceNoDigits = "does not start with digits";
constexpr std::string_view pieceOutOfRange = "lies outside the 32-bit range";
constexpr std::string_view pieceTextAfterDigits = "has text after its digits";
constexpr std::string_view morePieces = " (and {count} more malformed pieces in this field)";
constexpr std::string_view moreItems = " (and {count} more in this list)";
constexpr std::string_view oneHeroSet = "hero battler set";
constexpr std::string_view anyHeroSet = "any of the hero battler sets";

constexpr std::string_view rowIsDropped = " and the row is dropped";
constexpr std::string_view onePlace = "1 place";
constexpr std::string_view places = "{count} places";
constexpr std::string_view otherShiftedRows = "; {count} rows hold such a comma: lines {lines}{unnamed}";
constexpr std::string_view unnamedRows = " and {count} more";

constexpr std::string_view stored = "stored";
constexpr std::string_view readButSplit = "read, but an id list is split across cells: only its first id counts";

constexpr std::string_view oneSplitRow = "1 row holds";
constexpr std::string_view splitRowsHold = "{count} rows hold";
constexpr std::string_view splitRowsDropped = "; of these, {lines} {are} dropped";
constexpr std::string_view splitRowsUncertain =
    "; {lines} cannot be put together with certainty (a number where the slot or the layer should "
    "be, but not as the header's columns show): mend them by hand";
constexpr std::string_view oneLine = "line {line}";
constexpr std::string_view someLines = "lines {lines}{unnamed}";
}  // namespace phrase

std::string number(std::int64_t value) { return std::to_string(value); }

// "1 cell" or "3 cells".
std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
    return number(count) + " " + std::string(count == 1 ? one : many);
}

std::string keywordOf(EquipSlot slot) { return std::string(slotKeywords[static_cast<std::size_t>(slot)]); }

const char* nameOf(std::size_t column) {
    switch (column) {
        case itemIdsColumn: return "item ids";
        case slotColumn: return "slot";
        case paintBattlerSetColumn: return "battler set to paint";
        case layerColumn: return "layer";
        case heroBattlerSetsColumn: return "hero battler sets";
        default: return "field";
    }
}

// What one id of an id list is called.
const char* idNameOf(std::size_t column) {
    return column == itemIdsColumn ? "item id" : "hero battler set";
}

std::string placesMoved(const QuotedComma& comma) {
    const std::size_t shift = comma.closed - comma.opened;
    return shift == 1 ? std::string(phrase::onePlace)
                      : filledTemplate(phrase::places, {{"count", number(static_cast<std::int64_t>(shift))}});
}

// Every finding about a line of the rule file is placed here, the line its subject too.
void placeAtLine(Finding& finding, std::int64_t line) {
    finding.line = line;
    finding.subjects.ruleLine = line;
}

// A finding about the row, pointing at fields `field` to `lastField` (or `field` alone).
Finding rowFinding(const RowContext& context, const RowEvent& event, const FindingKind& kind,
                   std::optional<std::size_t> field, TemplateValues values, std::size_t lastField = 0) {
    Finding finding = wordedFinding(kind, context.file, values);
    placeAtLine(finding, event.line);
    RowPlace where = rowPlace(event, field, lastField, context.headerNames);
    finding.column = where.column;
    finding.place = std::move(where.place);
    return finding;
}

std::string fieldCountCause(const RowDrop& drop) {
    const RuleViolation& v = drop.violation;
    if (v.value == 0) return std::string(phrase::rowEmpty);
    if (drop.cellsAllEmpty) return filledTemplate(phrase::cellsAllEmpty, {{"cells", counted(v.value, "cell", "cells")}});
    return filledTemplate(phrase::tooFewFields,
                          {{"fields", counted(v.value, "field", "fields")}, {"needed", number(v.bound)}});
}

std::string dropCause(const RowEvent& event, const RowDrop& drop) {
    const RuleViolation& v = drop.violation;
    const TemplateValues values = {{"value", number(v.value)}, {"bound", number(v.bound)}};
    switch (v.check) {
        case RuleCheck::lineShortEnough: return filledTemplate(phrase::lineTooLong, values);
        case RuleCheck::enoughFields: return fieldCountCause(drop);
        case RuleCheck::slotKnown: {
            const std::string slot = inQuotes(event.fields[slotColumn]);
            if (drop.lookalike == noSlot)
                return filledTemplate(phrase::slotUnknown, {{"slot", slot}, {"keywords", slotKeywordList()}});
            return filledTemplate(phrase::slotLookalike,
                                  {{"slot", slot}, {"keyword", inQuotes(keywordOf(drop.lookalike))}});
        }
        case RuleCheck::paintBattlerSetNotNegative: return filledTemplate(phrase::paintBelowZero, values);
        case RuleCheck::paintBattlerSetWithinCount: return filledTemplate(phrase::paintAboveCount, values);
        case RuleCheck::heroBattlerSetsNotEmpty: return std::string(phrase::noHeroSet);
        case RuleCheck::heroBattlerSetsWithinRange:
            return filledTemplate(v.value < 0 ? phrase::heroSetBelowZero : phrase::heroSetAboveCount, values);
        case RuleCheck::itemIdsNotEmpty: return std::string(phrase::noItem);
        case RuleCheck::itemIdsWithinRange:
            return filledTemplate(v.value < 0 ? phrase::itemBelowZero : phrase::itemAboveCount, values);
    }
    return "a check failed";
}

std::optional<std::size_t> dropField(RuleCheck check) {
    switch (check) {
        case RuleCheck::lineShortEnough:
        case RuleCheck::enoughFields: return std::nullopt;
        case RuleCheck::slotKnown: return slotColumn;
        case RuleCheck::paintBattlerSetNotNegative:
        case RuleCheck::paintBattlerSetWithinCount: return paintBattlerSetColumn;
        case RuleCheck::heroBattlerSetsNotEmpty:
        case RuleCheck::heroBattlerSetsWithinRange: return heroBattlerSetsColumn;
        case RuleCheck::itemIdsNotEmpty:
        case RuleCheck::itemIdsWithinRange: return itemIdsColumn;
    }
    return std::nullopt;
}

Finding dropFinding(const RowContext& context, const RowEvent& event, const FindingKind& kind,
                    const RowDrop& drop) {
    const std::string cause = dropCause(event, drop);
    const std::optional<std::size_t> field = dropField(drop.violation.check);
    switch (drop.violation.check) {
        case RuleCheck::enoughFields:
            return rowFinding(context, event, kind, field,
                              {{"cause", cause},
                               {"fix", std::string(drop.cellsAllEmpty ? phrase::deleteEmptyRows
                                                                      : phrase::writeEightFields)}});
        case RuleCheck::slotKnown:
            return rowFinding(
                context, event, kind, field,
                {{"cause", cause},
                 {"fix", drop.lookalike == noSlot
                             ? filledTemplate(phrase::writeAKeyword, {{"keywords", slotKeywordList()}})
                             : filledTemplate(phrase::writeTheKeyword, {{"keyword", keywordOf(drop.lookalike)}})}});
        case RuleCheck::itemIdsNotEmpty:
        case RuleCheck::itemIdsWithinRange:
            return rowFinding(context, event, kind, field,
                              {{"cause", cause}, {"itemCount", number(context.counts.items)}});
        case RuleCheck::lineShortEnough: return rowFinding(context, event, kind, field, {{"cause", cause}});
        default:
            return rowFinding(context, event, kind, field,
                              {{"cause", cause}, {"battlerSetCount", number(context.counts.battlerSets)}});
    }
}

std::string_view numberPhrase(NumberFlaw flaw) {
    switch (flaw) {
        case NumberFlaw::empty: return phrase::numberEmpty;
        case NumberFlaw::noDigits: return phrase::numberNoDigits;
        case NumberFlaw::outOfRange: return phrase::numberOutOfRange;
        case NumberFlaw::textAfterDigits: return phrase::numberTextAfterDigits;
    }
    return {};
}

std::string_view piecePhrase(NumberFlaw flaw) {
    switch (flaw) {
        case NumberFlaw::empty:
        case NumberFlaw::noDigits: return phrase::pieceNoDigits;
        case NumberFlaw::outOfRange: return phrase::pieceOutOfRange;
        case NumberFlaw::textAfterDigits: return phrase::pieceTextAfterDigits;
    }
    return {};
}

// " (and 2 more ...)" for a count of 3; nothing for 1.
std::string andMore(std::string_view frame, std::int64_t count) {
    return count > 1 ? filledTemplate(frame, {{"count", number(count - 1)}}) : std::string();
}

// Words each kind of row problem: one overload per kind.
struct ProblemWording {
    const RowContext& context;
    const RowEvent& event;

    Finding operator()(const NumberNotPlain& p) const {
        const std::string problem = filledTemplate(numberPhrase(p.flaw), {{"what", nameOf(p.column)},
                                                                          {"text", inQuotes(event.fields[p.column])},
                                                                          {"value", number(p.value)}});
        return rowFinding(context, event, codes::numberNotPlain, p.column, {{"problem", problem}});
    }
    Finding operator()(const IdQuoteOpen& p) const {
        return rowFinding(context, event, codes::unclosedQuote, p.column,
                          {{"column", nameOf(p.column)}, {"ids", inQuotes(event.fields[p.column])}});
    }
    Finding operator()(const IdListEmpty& p) const {
        return rowFinding(context, event, codes::emptyIdList, p.column,
                          {{"column", nameOf(p.column)}, {"id", idNameOf(p.column)}});
    }
    Finding operator()(const IdPieceEmpty& p) const {
        return rowFinding(context, event, codes::emptyIdPiece, p.column,
                          {{"column", nameOf(p.column)},
                           {"ids", inQuotes(event.fields[p.column])},
                           {"id", idNameOf(p.column)}});
    }
    Finding operator()(const IdsNotPlain& p) const {
        return rowFinding(context, event, codes::idNotPlain, p.column,
                          {{"id", idNameOf(p.column)},
                           {"piece", inQuotes(p.piece)},
                           {"problem", std::string(piecePhrase(p.flaw))},
                           {"value", number(p.value)},
                           {"morePieces", andMore(phrase::morePieces, static_cast<std::int64_t>(p.count))}});
    }
    Finding operator()(const ItemsNotForSlot& p) const {
        return rowFinding(context, event, codes::itemNotForSlot, itemIdsColumn,
                          {{"item", itemText(context.facts, p.item)},
                           {"itemSlot", keywordOf(p.itemSlot)},
                           {"slot", keywordOf(p.ruleSlot)},
                           {"moreItems", andMore(phrase::moreItems, p.count)}});
    }
    Finding operator()(const ItemsUnknown& p) const {
        return rowFinding(context, event, codes::unknownItem, itemIdsColumn,
                          {{"item", number(p.item)}, {"moreItems", andMore(phrase::moreItems, p.count)}});
    }
    Finding operator()(const NeverPaints& p) const {
        return rowFinding(context, event, codes::ruleNeverPaints, heroBattlerSetsColumn,
                          {{"sets", std::string(p.heroBattlerSets == 1 ? phrase::oneHeroSet : phrase::anyHeroSet)},
                           {"ids", inQuotes(event.fields[heroBattlerSetsColumn])}});
    }
};

// How to save the file again, naming the spreadsheet page by its path beside the tool.
std::string saveAsText() { return filledTemplate(codes::saveAsCsv, {{"page", documentPath("spreadsheets.md")}}); }

}  // namespace

Finding shapeFinding(const ShapeFinding& shape, const std::string& file) {
    const std::string saveAs = saveAsText();
    if (shape.shape == FileShape::workbook)
        return wordedFinding(codes::workbook, file,
                             {{"format", std::string(shape.zipWorkbook ? phrase::zipWorkbook : phrase::oleWorkbook)},
                              {"saveAs", saveAs}});
    if (shape.shape != FileShape::utf16) return wordedFinding(*shapeKind(shape.shape), file, {{"saveAs", saveAs}});
    return wordedFinding(codes::utf16, file,
                         {{"byteOrder", std::string(shape.bigEndian ? phrase::bigEndian : phrase::littleEndian)},
                          {"mark", std::string(shape.byteOrderMark ? phrase::withByteOrderMark : "")},
                          {"saveAs", saveAs}});
}

Finding headerFinding(const RowContext& context, const FindingKind& kind) {
    Finding finding = wordedFinding(kind, context.file);
    placeAtLine(finding, 1);
    return finding;
}

Finding problemFinding(const RowContext& context, const RowEvent& event, const RowProblem& problem) {
    return std::visit(ProblemWording{context, event}, problem);
}

Finding quotedIdsFinding(const RowContext& context, const RowEvent& event, const QuotedComma& comma,
                         RowOutcome outcome) {
    return rowFinding(context, event, codes::quotedCommaInIds, comma.opened,
                      {{"column", nameOf(comma.opened)},
                       {"ids", inQuotes(fieldsText(event, comma.opened, comma.closed))},
                       {"places", placesMoved(comma)},
                       {"dropped", std::string(outcome == RowOutcome::dropped ? phrase::rowIsDropped : "")}},
                      comma.closed);
}

Finding causeFinding(const RowContext& context, const RowEvent& event, const RowFate& fate) {
    if (fate.drop) return dropFinding(context, event, *fate.cause, *fate.drop);
    if (fate.cause == &codes::duplicateRow)
        return rowFinding(context, event, *fate.cause, std::nullopt, {{"line", number(fate.sameAsLine)}});
    return rowFinding(context, event, *fate.cause, std::nullopt, {});
}

std::string fateReason(const RowContext&, const RowEvent& event, const RowFate& fate) {
    if (fate.cause == nullptr) return std::string(phrase::stored);
    if (fate.cause == &codes::splitLists && fate.outcome != RowOutcome::dropped)
        return std::string(phrase::readButSplit);
    if (fate.cause == &codes::duplicateRow)
        return filledTemplate(fate.cause->fate, {{"line", number(fate.sameAsLine)}});
    if (fate.drop) return filledTemplate(fate.cause->fate, {{"cause", dropCause(event, *fate.drop)}});
    if (fate.quotedComma)
        return filledTemplate(fate.cause->fate, {{"column", spreadsheetColumnName(fate.quotedComma->opened)},
                                                 {"places", placesMoved(*fate.quotedComma)}});
    return filledTemplate(fate.cause->fate, {});
}

std::string linesText(const std::vector<std::int64_t>& lines, std::int64_t count) {
    if (count == 1 && lines.size() == 1) return filledTemplate(phrase::oneLine, {{"line", number(lines.front())}});
    std::string named;
    for (std::size_t i = 0; i < lines.size(); ++i)
        named += (i == 0 ? "" : i + 1 == lines.size() && count == static_cast<std::int64_t>(lines.size()) ? " and " : ", ") +
                 number(lines[i]);
    const std::int64_t unnamed = count - static_cast<std::int64_t>(lines.size());
    return filledTemplate(phrase::someLines,
                          {{"lines", named},
                           {"unnamed", unnamed > 0 ? filledTemplate(phrase::unnamedRows, {{"count", number(unnamed)}})
                                                   : std::string()}});
}

Finding splitRowsFinding(const RowContext& context, const SplitRows& rows, const std::string& losers) {
    const std::string dropped =
        rows.dropped == 0 ? std::string()
                          : filledTemplate(phrase::splitRowsDropped, {{"lines", linesText(rows.droppedLines, rows.dropped)},
                                                                      {"are", rows.dropped == 1 ? "is" : "are"}});
    const std::string uncertain =
        rows.uncertain == 0
            ? std::string()
            : filledTemplate(phrase::splitRowsUncertain, {{"lines", linesText(rows.uncertainLines, rows.uncertain)}});
    Finding finding = wordedFinding(
        codes::splitLists, context.file,
        {{"rows", rows.count == 1 ? std::string(phrase::oneSplitRow)
                                  : filledTemplate(phrase::splitRowsHold, {{"count", number(rows.count)}})},
         {"lines", linesText(rows.lines, rows.count)},
         {"dropped", dropped},
         {"uncertain", uncertain},
         {"losers", losers},
         {"saveAs", saveAsText()}});
    placeAtLine(finding, *rows.first.line);
    finding.column = rows.first.column;
    finding.place = rows.first.place;
    return finding;
}

ShiftedRows shiftedRowsFrom(const RowContext& context, const RowEvent& event, const QuotedComma& comma) {
    const std::string_view cell = fieldsText(event, comma.opened, comma.closed);
    const std::size_t opened = comma.opened;
    const bool titled = opened < context.headerNames.size() && !context.headerNames[opened].empty();
    ShiftedRows rows;
    rows.values = {{"text", inQuotes(cell.substr(1, cell.size() - 2))},
                   {"column", spreadsheetColumnName(opened)},
                   {"header", titled ? " \"" + context.headerNames[opened] + "\"" : std::string()},
                   {"places", placesMoved(comma)}};
    placeAtLine(rows.first, event.line);
    RowPlace where = rowPlace(event, opened, comma.closed, context.headerNames);
    rows.first.column = where.column;
    rows.first.place = std::move(where.place);
    return rows;
}

Finding shiftedRowsFinding(const RowContext& context, const ShiftedRows& rows) {
    std::string others;
    if (rows.count > 1) {
        std::string lines;
        for (std::size_t i = 0; i < rows.lines.size(); ++i) lines += (i == 0 ? "" : ", ") + number(rows.lines[i]);
        const std::int64_t unnamed = rows.count - static_cast<std::int64_t>(rows.lines.size());
        others = filledTemplate(phrase::otherShiftedRows,
                                {{"count", number(rows.count)},
                                 {"lines", lines},
                                 {"unnamed", unnamed > 0 ? filledTemplate(phrase::unnamedRows, {{"count", number(unnamed)}})
                                                         : std::string()}});
    }
    std::vector<TemplateValue> values = rows.values;
    values.push_back({"otherRows", others});
    Finding finding = wordedFinding(codes::quotedCommaInText, context.file, values);
    placeAtLine(finding, *rows.first.line);
    finding.column = rows.first.column;
    finding.place = rows.first.place;
    return finding;
}

}  // namespace vestaro::tool
