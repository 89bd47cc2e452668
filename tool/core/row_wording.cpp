/*
 * Turns what the row reader decided about a row into findings and into the reason shown in the row
 * listing, every word taken from a finding kind's wordings and filled in by filledTemplate. Most
 * row findings go through rowFinding, which words the finding, sets its line with placeAtLine and
 * quotes the row around the marked field with rowPlace. dropCause words why a check dropped a row
 * and is shared by dropFinding and fateReason, so the finding and the listing give the same cause.
 * Rows with shifted columns or split lists are gathered over the file first and worded as one
 * finding at the end, named from their first row.
 */
#include "core/row_wording.h"

#include "core/row_text.h"
#include "core/tool_paths.h"

namespace vestaro::tool {
namespace {

// How the row listing tells a row that gave a rule; no finding explains it.
constexpr std::string_view storedRow = "stored";

std::string number(std::int64_t value) { return std::to_string(value); }

// "1 cell" or "3 cells", by the row's wordings for one and for more.
std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
    // A count of exactly 1 takes the `one` wording as it is; any other count, 0 included, fills
    // {count} in the `many` wording.
    return count == 1 ? std::string(one) : filledTemplate(many, {{"count", number(count)}});
}

// The slot's enum value is the index into slotKeywords.
std::string keywordOf(EquipSlot slot) { return std::string(slotKeywords[static_cast<std::size_t>(slot)]); }

// Columns other than the five named here are called "field".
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
    // Every column other than itemIdsColumn is worded as a hero battler set.
    return column == itemIdsColumn ? "item id" : "hero battler set";
}

// How far a quoted comma moves the columns after it: "1 place", "2 places".
template <const FindingKind& kind>
std::string placesMoved(const QuotedComma& comma) {
    // The move is closed minus opened: a quoted text starting in field 2 and ending in field 4
    // moves later columns by 2, which is worded "2 places". The template argument picks whose
    // onePlace and somePlaces wordings are used.
    return counted(static_cast<std::int64_t>(comma.closed - comma.opened), kind.wording("onePlace"),
                   kind.wording("somePlaces"));
}

// Every finding about a line of the rule file is placed here, the line its subject too.
void placeAtLine(Finding& finding, std::int64_t line) {
    // The finding's line and its rule-line subject are always set together, so no row finding can
    // carry one without the other.
    finding.line = line;
    finding.subjects.ruleLine = line;
}

// A finding about the row, pointing at fields `field` to `lastField` (or `field` alone).
Finding rowFinding(const RowContext& context, const RowEvent& event, const FindingKind& kind,
                   std::optional<std::size_t> field, TemplateValues values, std::size_t lastField = 0) {
    // The finding is worded before it is placed, so the template values never depend on the place.
    Finding finding = wordedFinding(kind, context.file, values);
    placeAtLine(finding, event.line);
    // With no field, rowPlace quotes the row's start and leaves the column empty. A lastField of 0
    // is clamped up to `field`, so when lastField is not given only that one field is marked: for
    // field 3, clamp(0, 3, n-1) gives 3.
    RowPlace where = rowPlace(event, field, lastField, context.headerNames);
    finding.column = where.column;
    finding.place = std::move(where.place);
    return finding;
}

std::string fieldCountCause(const RowDrop& drop) {
    // v.value holds the number of fields found and v.bound the number needed.
    const RuleViolation& v = drop.violation;
    // No fields at all is worded as an empty row, before the all-empty-cells case is considered.
    if (v.value == 0) return std::string(codes::tooFewFields.wording("rowEmpty"));
    const FindingKind& kind = codes::tooFewFields;
    // Cells that are all empty get their own wording, which counts the cells and leaves out the
    // needed count.
    if (drop.cellsAllEmpty)
        return filledTemplate(kind.wording("cellsAllEmpty"),
                              {{"cells", counted(v.value, kind.wording("oneCell"), kind.wording("someCells"))}});
    return filledTemplate(kind.wording("tooFewFields"),
                          {{"fields", counted(v.value, kind.wording("oneField"), kind.wording("someFields"))},
                           {"needed", number(v.bound)}});
}

std::string dropCause(const RowEvent& event, const RowDrop& drop) {
    const RuleViolation& v = drop.violation;
    // Only some wordings use value and bound, but the same two values are given to each of them.
    const TemplateValues values = {{"value", number(v.value)}, {"bound", number(v.bound)}};
    switch (v.check) {
        case RuleCheck::lineShortEnough:
            return filledTemplate(codes::lineTooLong.wording("lineTooLong"), values);
        case RuleCheck::enoughFields: return fieldCountCause(drop);
        case RuleCheck::slotKnown: {
            const std::string slot = inQuotes(event.fields[slotColumn]);
            // noSlot means no keyword looks like the slot text, so every keyword is listed.
            // Otherwise the keyword it resembles is offered.
            if (drop.lookalike == noSlot)
                return filledTemplate(codes::unknownSlot.wording("slotUnknown"),
                                      {{"slot", slot}, {"keywords", slotKeywordList()}});
            return filledTemplate(codes::unknownSlot.wording("slotLookalike"),
                                  {{"slot", slot}, {"keyword", inQuotes(keywordOf(drop.lookalike))}});
        }
        case RuleCheck::paintBattlerSetNotNegative:
            return filledTemplate(codes::paintOutOfRange.wording("paintBelowZero"), values);
        case RuleCheck::paintBattlerSetWithinCount:
            return filledTemplate(codes::paintOutOfRange.wording("paintAboveCount"), values);
        case RuleCheck::heroBattlerSetsNotEmpty:
            return std::string(codes::heroSetOutOfRange.wording("noHeroSet"));
        case RuleCheck::heroBattlerSetsWithinRange:
            // A negative id is worded as below zero; any other failing id as above the table's
            // count.
            return filledTemplate(v.value < 0 ? codes::heroSetOutOfRange.wording("heroSetBelowZero")
                                              : codes::heroSetOutOfRange.wording("heroSetAboveCount"),
                                  values);
        case RuleCheck::itemIdsNotEmpty: return std::string(codes::itemOutOfRange.wording("noItem"));
        case RuleCheck::itemIdsWithinRange:
            return filledTemplate(v.value < 0 ? codes::itemOutOfRange.wording("itemBelowZero")
                                              : codes::itemOutOfRange.wording("itemAboveCount"),
                                  values);
    }
    // Reached only when the check holds a value outside the listed cases.
    return "a check failed";
}

// The column the drop's finding marks. The line-length and field-count checks are about the whole
// row, so they mark no field.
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

// `kind` is the fate's cause. The cause is worded by dropCause, and the other template values
// depend on the check: a fix for the field count and the slot, the item count for item ids, and
// the battler set count for the paint and hero set checks that reach the default.
Finding dropFinding(const RowContext& context, const RowEvent& event, const FindingKind& kind,
                    const RowDrop& drop) {
    const std::string cause = dropCause(event, drop);
    const std::optional<std::size_t> field = dropField(drop.violation.check);
    switch (drop.violation.check) {
        case RuleCheck::enoughFields:
            // The fix is to delete rows whose cells are all empty, or else to write the eight
            // fields.
            return rowFinding(
                context, event, kind, field,
                {{"cause", cause},
                 {"fix", std::string(drop.cellsAllEmpty ? codes::tooFewFields.wording("deleteEmptyRows")
                                                        : codes::tooFewFields.wording("writeEightFields"))}});
        case RuleCheck::slotKnown:
            return rowFinding(context, event, kind, field,
                              {{"cause", cause},
                               {"fix", drop.lookalike == noSlot
                                           ? filledTemplate(codes::unknownSlot.wording("writeAKeyword"),
                                                            {{"keywords", slotKeywordList()}})
                                           : filledTemplate(codes::unknownSlot.wording("writeTheKeyword"),
                                                            {{"keyword", keywordOf(drop.lookalike)}})}});
        case RuleCheck::itemIdsNotEmpty:
        case RuleCheck::itemIdsWithinRange:
            return rowFinding(context, event, kind, field,
                              {{"cause", cause}, {"itemCount", number(context.counts.items)}});
        case RuleCheck::lineShortEnough: return rowFinding(context, event, kind, field, {{"cause", cause}});
        default:
            // Only the paint and hero battler set checks reach here, since every other check has
            // its own case above.
            return rowFinding(context, event, kind, field,
                              {{"cause", cause}, {"battlerSetCount", number(context.counts.battlerSets)}});
    }
}

// Each flaw of a single number has its own phrase, which is filled with the column's name, its
// quoted text and its value.
std::string_view numberPhrase(NumberFlaw flaw) {
    switch (flaw) {
        case NumberFlaw::empty: return codes::numberNotPlain.wording("numberEmpty");
        case NumberFlaw::noDigits: return codes::numberNotPlain.wording("numberNoDigits");
        case NumberFlaw::outOfRange: return codes::numberNotPlain.wording("numberOutOfRange");
        case NumberFlaw::textAfterDigits: return codes::numberNotPlain.wording("numberTextAfterDigits");
    }
    return {};
}

// For one piece of an id list, an empty piece and one with no digits share the same phrase.
std::string_view piecePhrase(NumberFlaw flaw) {
    switch (flaw) {
        case NumberFlaw::empty:
        case NumberFlaw::noDigits: return codes::idNotPlain.wording("pieceNoDigits");
        case NumberFlaw::outOfRange: return codes::idNotPlain.wording("pieceOutOfRange");
        case NumberFlaw::textAfterDigits: return codes::idNotPlain.wording("pieceTextAfterDigits");
    }
    return {};
}

// " (and 2 more ...)" for a count of 3; nothing for 1.
std::string andMore(std::string_view frame, std::int64_t count) {
    // The first item is named elsewhere, so only count - 1 are added: a count of 3 gives "and 2
    // more", and a count of 1 gives nothing.
    return count > 1 ? filledTemplate(frame, {{"count", number(count - 1)}}) : std::string();
}

// Words each kind of row problem: one overload per kind.
struct ProblemWording {
    // Held by reference, so a ProblemWording must not outlive the context and event it was built
    // with.
    const RowContext& context;
    const RowEvent& event;

    Finding operator()(const NumberNotPlain& p) const {
        // The field's text is read from the event at p.column, so the column must be one the row
        // has.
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
    // p.piece is the first bad piece and p.count the number of bad pieces; the rest are only
    // counted through morePieces.
    Finding operator()(const IdsNotPlain& p) const {
        return rowFinding(context, event, codes::idNotPlain, p.column,
                          {{"id", idNameOf(p.column)},
                           {"piece", inQuotes(p.piece)},
                           {"problem", std::string(piecePhrase(p.flaw))},
                           {"value", number(p.value)},
                           {"morePieces", andMore(codes::idNotPlain.wording("morePieces"),
                                                  static_cast<std::int64_t>(p.count))}});
    }
    Finding operator()(const ItemsNotForSlot& p) const {
        // Item names come from itemText with context.facts, which may be null, so items can be
        // named by id alone.
        return rowFinding(context, event, codes::itemNotForSlot, itemIdsColumn,
                          {{"item", itemText(context.facts, p.item)},
                           {"itemSlot", keywordOf(p.itemSlot)},
                           {"slot", keywordOf(p.ruleSlot)},
                           {"moreItems", andMore(codes::itemNotForSlot.wording("moreItems"), p.count)}});
    }
    Finding operator()(const ItemsUnknown& p) const {
        // An unknown item can only be shown by its id number.
        return rowFinding(context, event, codes::unknownItem, itemIdsColumn,
                          {{"item", number(p.item)},
                           {"moreItems", andMore(codes::unknownItem.wording("moreItems"), p.count)}});
    }
    Finding operator()(const NeverPaints& p) const {
        // A rule with exactly one hero battler set is worded differently from one with several.
        return rowFinding(
            context, event, codes::ruleNeverPaints, heroBattlerSetsColumn,
            {{"sets", std::string(p.heroBattlerSets == 1 ? codes::ruleNeverPaints.wording("oneHeroSet")
                                                         : codes::ruleNeverPaints.wording("anyHeroSet"))},
             {"ids", inQuotes(event.fields[heroBattlerSetsColumn])}});
    }
};

// How to save the file again, naming the spreadsheet page by its path beside the tool.
std::string saveAsText() { return filledTemplate(codes::saveAsCsv, {{"page", documentPath("spreadsheets.md")}}); }

}  // namespace

// Each shape adds its own details, and every shape gets the same saveAs text. Workbooks name the
// zip or the older format, UTF-16 names its byte order and whether it has a mark, and the other
// shapes take their kind from shapeKind.
Finding shapeFinding(const ShapeFinding& shape, const std::string& file) {
    const std::string saveAs = saveAsText();
    if (shape.shape == FileShape::workbook)
        return wordedFinding(
            codes::workbook, file,
            {{"format", std::string(shape.zipWorkbook ? codes::workbook.wording("zipWorkbook")
                                                      : codes::workbook.wording("oleWorkbook"))},
             {"saveAs", saveAs}});
    // Any shape other than workbook and UTF-16 is looked up through shapeKind, and the result is
    // dereferenced, so that shape must have a kind.
    if (shape.shape != FileShape::utf16) return wordedFinding(*shapeKind(shape.shape), file, {{"saveAs", saveAs}});
    return wordedFinding(
        codes::utf16, file,
        {{"byteOrder", std::string(shape.bigEndian ? codes::utf16.wording("bigEndian")
                                                   : codes::utf16.wording("littleEndian"))},
         {"mark", std::string(shape.byteOrderMark ? codes::utf16.wording("withByteOrderMark") : "")},
         {"saveAs", saveAs}});
}

Finding headerFinding(const RowContext& context, const FindingKind& kind) {
    Finding finding = wordedFinding(kind, context.file);
    // The header is the file's first line.
    placeAtLine(finding, 1);
    return finding;
}

Finding problemFinding(const RowContext& context, const RowEvent& event, const RowProblem& problem) {
    // std::visit calls the ProblemWording overload that matches the alternative the problem holds.
    return std::visit(ProblemWording{context, event}, problem);
}

Finding quotedIdsFinding(const RowContext& context, const RowEvent& event, const QuotedComma& comma,
                         RowOutcome outcome) {
    // The finding marks the fields from opened to closed, which are the ones the quoted text
    // covers. The dropped wording is added only when the row was dropped.
    return rowFinding(context, event, codes::quotedCommaInIds, comma.opened,
                      {{"column", nameOf(comma.opened)},
                       {"ids", inQuotes(fieldsText(event, comma.opened, comma.closed))},
                       {"places", placesMoved<codes::quotedCommaInIds>(comma)},
                       {"dropped", std::string(outcome == RowOutcome::dropped
                                                   ? codes::quotedCommaInIds.wording("rowIsDropped")
                                                   : "")}},
                      comma.closed);
}

Finding causeFinding(const RowContext& context, const RowEvent& event, const RowFate& fate) {
    // A drop comes first. After that, a duplicate row names the earlier line it repeats, and any
    // other cause is worded with no values. These cases mark no field.
    if (fate.drop) return dropFinding(context, event, *fate.cause, *fate.drop);
    if (fate.cause == &codes::duplicateRow)
        return rowFinding(context, event, *fate.cause, std::nullopt, {{"line", number(fate.sameAsLine)}});
    return rowFinding(context, event, *fate.cause, std::nullopt, {});
}

std::string fateReason(const RowContext&, const RowEvent& event, const RowFate& fate) {
    // The checks run in order. A row with no cause was stored. A split row that was kept is told
    // as read, or as possibly notes. A dropped split row falls through to the cases below.
    if (fate.cause == nullptr) return std::string(storedRow);
    if (fate.cause == &codes::splitLists && fate.outcome != RowOutcome::dropped)
        return std::string(codes::splitLists.wording(fate.splitMayBeNotes ? "readMayBeNotes" : "readButSplit"));
    if (fate.cause == &codes::duplicateRow)
        return filledTemplate(fate.cause->fate, {{"line", number(fate.sameAsLine)}});
    if (fate.drop) return filledTemplate(fate.cause->fate, {{"cause", dropCause(event, *fate.drop)}});
    // The column is given by its spreadsheet letter, so a comma opened in field 2 is told as
    // column C. inText chooses whose wording counts the places moved.
    if (fate.quotedComma)
        return filledTemplate(fate.cause->fate,
                              {{"column", spreadsheetColumnName(fate.quotedComma->opened)},
                               {"places", fate.quotedComma->inText
                                              ? placesMoved<codes::quotedCommaInText>(*fate.quotedComma)
                                              : placesMoved<codes::quotedCommaInIds>(*fate.quotedComma)}});
    // Any other cause gives its fate wording with no values.
    return filledTemplate(fate.cause->fate, {});
}

Finding splitRowsFinding(const RowContext& context, const SplitRows& rows, const std::string& losers) {
    const FindingKind& kind = codes::splitLists;
    // When no split row was dropped the dropped part is empty; one dropped row and several dropped
    // rows have different wordings.
    const std::string dropped =
        rows.dropped == 0
            ? std::string()
            : filledTemplate(rows.dropped == 1 ? kind.wording("oneSplitRowDropped") : kind.wording("splitRowsDropped"),
                             {{"lines", linesText<codes::splitLists>(rows.droppedLines, rows.dropped)}});
    std::string uncertain =
        rows.uncertain == 0
            ? std::string()
            : filledTemplate(kind.wording("splitRowsUncertain"),
                             {{"lines", linesText<codes::splitLists>(rows.uncertainLines, rows.uncertain)}});
    // Rows that may be notes are told after the uncertain ones, inside the same part, even when no
    // row is uncertain.
    if (rows.mayBeNotes > 0)
        uncertain += filledTemplate(kind.wording("splitRowsMayBeNotes"),
                                    {{"lines", linesText<codes::splitLists>(rows.mayBeNotesLines, rows.mayBeNotes)}});
    Finding finding =
        wordedFinding(kind, context.file,
                      {{"rows", counted(rows.count, kind.wording("oneSplitRow"), kind.wording("splitRowsHold"))},
                       {"lines", linesText<codes::splitLists>(rows.lines, rows.count)},
                       {"dropped", dropped},
                       {"uncertain", uncertain},
                       {"losers", losers},
                       {"saveAs", saveAsText()}});
    // rows.first must have been placed before this is called, since its line is dereferenced here.
    placeAtLine(finding, *rows.first.line);
    finding.column = rows.first.column;
    finding.place = rows.first.place;
    return finding;
}

ShiftedRows shiftedRowsFrom(const RowContext& context, const RowEvent& event, const QuotedComma& comma) {
    // The cell is the text of every field the quoted comma spans, quotes included.
    const std::string_view cell = fieldsText(event, comma.opened, comma.closed);
    const std::size_t opened = comma.opened;
    const bool titled = opened < context.headerNames.size() && !context.headerNames[opened].empty();
    ShiftedRows rows;
    // The first and last bytes, the two double quotes, are cut off, so "a,b" with its quotes is
    // quoted as a,b. The header title is added in quotes only when the column has a non-empty
    // title.
    rows.values = {{"text", inQuotes(cell.substr(1, cell.size() - 2))},
                   {"column", spreadsheetColumnName(opened)},
                   {"header", titled ? " \"" + context.headerNames[opened] + "\"" : std::string()},
                   {"places", placesMoved<codes::quotedCommaInText>(comma)}};
    // Only the first row's place and values are set here, and count and lines keep their defaults.
    // Wording waits for shiftedRowsFinding.
    placeAtLine(rows.first, event.line);
    RowPlace where = rowPlace(event, opened, comma.closed, context.headerNames);
    rows.first.column = where.column;
    rows.first.place = std::move(where.place);
    return rows;
}

Finding shiftedRowsFinding(const RowContext& context, const ShiftedRows& rows) {
    std::string others;
    // The other rows are mentioned only when there is more than one; the first row is the one the
    // finding points at.
    if (rows.count > 1) {
        std::string lines;
        for (std::size_t i = 0; i < rows.lines.size(); ++i) lines += (i == 0 ? "" : ", ") + number(rows.lines[i]);
        // Rows beyond the named lines are only counted: a count of 7 with 5 lines named gives 2
        // unnamed.
        const std::int64_t unnamed = rows.count - static_cast<std::int64_t>(rows.lines.size());
        others = filledTemplate(
            codes::quotedCommaInText.wording("otherShiftedRows"),
            {{"count", number(rows.count)},
             {"lines", lines},
             {"unnamed", unnamed > 0 ? filledTemplate(codes::quotedCommaInText.wording("unnamedLines"),
                                                      {{"count", number(unnamed)}})
                                     : std::string()}});
    }
    // The first row's values are copied so that otherRows can be added without changing `rows`.
    std::vector<TemplateValue> values = rows.values;
    values.push_back({"otherRows", others});
    Finding finding = wordedFinding(codes::quotedCommaInText, context.file, values);
    placeAtLine(finding, *rows.first.line);
    finding.column = rows.first.column;
    finding.place = rows.first.place;
    return finding;
}

}  // namespace vestaro::tool
