/*
 * Turns the loader's report on one row into a RowFate. First it asks whether the file's shape
 * explains the row, then whether a quoted comma does. Only if neither does, it checks the id
 * lists, the numbers and, for stored rows, what game.json says. The row's outcome then picks the
 * cause and whether that cause is told for this row. Repeated faults within a field are counted
 * into one finding rather than listed one by one.
 */
#include "core/row_fate.h"

#include <algorithm>
#include <cctype>

#include "core/row_text.h"
#include "rules/id_list.h"
#include "rules/number_conversion.h"

namespace vestaro::tool {
namespace {

// Shapes that leave no row readable: every row finding is theirs.
bool spoilsEveryRow(FileShape shape) {
    // For these shapes the row findings are all explained by the shape, so a row's own fields are
    // never inspected.
    return shape == FileShape::utf16 || shape == FileShape::crOnlyLineEnds ||
           shape == FileShape::tabSeparated || shape == FileShape::semicolonSeparated ||
           shape == FileShape::workbook;
}

bool explainedByShape(const RowEvent& event, FileShape shape) {
    if (spoilsEveryRow(shape)) return true;
    // A file of all-quoted cells explains only rows whose slot field starts with a quote; other
    // rows are examined as usual.
    if (shape == FileShape::everyCellQuoted && event.fields.size() > slotColumn) {
        const std::string_view slot = event.fields[slotColumn];
        return !slot.empty() && slot.front() == '"';
    }
    return false;
}

// A double quote does not protect a comma: a field that opens a quote and a later field that
// closes it were one cell in the spreadsheet.
std::optional<QuotedComma> quotedCommaIn(const RowEvent& event) {
    const std::size_t count = event.fields.size();
    // A lone `"` counts as opening, while `"x"` closes itself and is skipped. For fields `"Red`
    // and ` Blue"` the result is opened 0, closed 1. Only the first pair is reported, and the
    // opening column decides inText.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::string_view field = event.fields[i];
        if (field.empty() || field.front() != '"' || (field.size() > 1 && field.back() == '"'))
            continue;
        for (std::size_t j = i + 1; j < count; ++j) {
            const std::string_view later = event.fields[j];
            if (!later.empty() && later.back() == '"') return QuotedComma{i, j, isTextColumn(i)};
        }
    }
    return std::nullopt;
}

// How a number that is not blank reads, when that is not as plain digits.
std::optional<NumberFlaw> flawOf(std::string_view text, const NumberReading& reading) {
    // The checks run in this order, so an out-of-range number with trailing text reports
    // outOfRange. White space after the digits is not a flaw.
    if (!reading.hasDigits) return NumberFlaw::noDigits;
    if (reading.saturated) return NumberFlaw::outOfRange;
    if (!trimmed(text.substr(reading.end)).empty()) return NumberFlaw::textAfterDigits;
    return std::nullopt;
}

std::optional<NumberNotPlain> numberProblem(const RowEvent& event, std::size_t column) {
    const std::string_view text = event.fields[column];
    const NumberReading reading = readNumber(text);
    // Only a field with no digits and nothing but blanks counts as empty.
    if (!reading.hasDigits && trimmed(text).empty())
        return NumberNotPlain{column, NumberFlaw::empty, reading.value};
    if (const std::optional<NumberFlaw> flaw = flawOf(text, reading))
        return NumberNotPlain{column, *flaw, reading.value};
    return std::nullopt;
}

std::vector<RowProblem> idListProblems(const RowEvent& event, std::size_t column) {
    const std::string_view whole = event.fields[column];
    // Both `"1` and a bare `"` leave the quote open. The list's later reading follows from the
    // open quote, so that finding is returned alone.
    if (!whole.empty() && whole.front() == '"' && (whole.size() < 2 || whole.back() != '"'))
        return {IdQuoteOpen{column}};
    const std::string_view body = idListBody(whole);
    // A blank list is reported alone; its pieces are not inspected.
    if (trimmed(body).empty()) return {IdListEmpty{column}};
    std::vector<RowProblem> problems;
    // The first empty and the first malformed piece are told; the rest are counted, so that a
    // field of millions of pieces gives one finding, not millions.
    bool emptyPiece = false;
    std::optional<IdsNotPlain> malformed;
    // An empty piece is pushed at once, while the malformed finding is appended after the loop.
    // The empty-piece finding therefore always comes first.
    forEachIdPiece(body, [&](std::string_view piece) {
        const NumberReading reading = readNumber(piece);
        if (trimmed(piece).empty()) {
            if (!emptyPiece) problems.emplace_back(IdPieceEmpty{column});
            emptyPiece = true;
        } else if (const std::optional<NumberFlaw> flaw = flawOf(piece, reading)) {
            if (!malformed) malformed = IdsNotPlain{column, piece, *flaw, reading.value, 0};
            // count starts at 0 and includes the first piece, so it is the total number of
            // malformed pieces.
            ++malformed->count;
        }
    });
    if (malformed) problems.emplace_back(*malformed);
    return problems;
}

// What game.json says against a stored rule: items of another slot or not listed, heroes that
// never wear it.
std::vector<RowProblem> itemProblems(const WardrobeRule& rule, const GameFacts& facts) {
    std::vector<RowProblem> problems;
    // Item checks need game.json's item list. An item whose slot is noSlot fits any rule, and
    // misfits are reported before unknown items.
    if (facts.itemsListed()) {
        std::optional<ItemsNotForSlot> misfits;
        std::optional<ItemsUnknown> unknown;
        for (const std::int32_t id : rule.itemIds) {
            if (id == 0) continue;  // "nothing worn" needs no entry
            const GameFacts::Item* item = facts.item(id);
            if (item == nullptr) {
                if (!unknown) unknown = ItemsUnknown{id, 0};
                ++unknown->count;
            } else if (item->slot != noSlot && item->slot != rule.slot) {
                if (!misfits) misfits = ItemsNotForSlot{id, item->slot, rule.slot, 0};
                ++misfits->count;
            }
        }
        if (misfits) problems.emplace_back(*misfits);
        if (unknown) problems.emplace_back(*unknown);
    }
    if (facts.heroesListed() &&
        std::none_of(rule.heroBattlerSets.begin(), rule.heroBattlerSets.end(),
                     [&](std::int32_t set) { return facts.heroUses(set); }))
        problems.emplace_back(NeverPaints{rule.heroBattlerSets.size()});
    return problems;
}

// The legal but suspicious fields of a row whose fields the plug-in cut as the maker meant.
std::vector<RowProblem> rowProblems(const RowEvent& event, const GameFacts* facts) {
    std::vector<RowProblem> problems;
    // A row shorter than ruleColumnCount gets no field checks, which also keeps the column indexes
    // inside fields. The id lists come first, then the two numbers, then the game.json checks.
    if (event.fields.size() < ruleColumnCount) return problems;
    for (const std::size_t column : {itemIdsColumn, heroBattlerSetsColumn})
        for (RowProblem& problem : idListProblems(event, column)) problems.push_back(std::move(problem));
    for (const std::size_t column : {paintBattlerSetColumn, layerColumn})
        if (const std::optional<NumberNotPlain> problem = numberProblem(event, column))
            problems.emplace_back(*problem);
    // game.json checks need the facts and a parsed candidate, and apply only to a stored row.
    if (facts != nullptr && event.candidate != nullptr && event.outcome == RowOutcome::stored)
        for (RowProblem& problem : itemProblems(*event.candidate, *facts))
            problems.push_back(std::move(problem));
    return problems;
}

// Several loader checks share one finding kind.
const FindingKind* dropKind(RuleCheck check) {
    switch (check) {
        case RuleCheck::lineShortEnough: return &codes::lineTooLong;
        case RuleCheck::enoughFields: return &codes::tooFewFields;
        case RuleCheck::slotKnown: return &codes::unknownSlot;
        case RuleCheck::paintBattlerSetNotNegative:
        case RuleCheck::paintBattlerSetWithinCount: return &codes::paintOutOfRange;
        case RuleCheck::heroBattlerSetsNotEmpty:
        case RuleCheck::heroBattlerSetsWithinRange: return &codes::heroSetOutOfRange;
        case RuleCheck::itemIdsNotEmpty:
        case RuleCheck::itemIdsWithinRange: return &codes::itemOutOfRange;
    }
    return nullptr;
}

RowDrop dropOf(const RowEvent& event, TableCounts counts) {
    // When rowViolation names no check, the drop is taken to be too few fields.
    RowDrop drop{rowViolation(event, counts).value_or(RuleViolation{RuleCheck::enoughFields})};
    if (drop.violation.check == RuleCheck::enoughFields)
        drop.cellsAllEmpty = std::all_of(event.fields.begin(), event.fields.end(),
                                         [](std::string_view field) { return field.empty(); });
    if (drop.violation.check == RuleCheck::slotKnown) {
        const std::string keyword = suggestSlotKeyword(event.fields[slotColumn]);
        // lookalike stays noSlot when no keyword is close.
        drop.lookalike = keyword.empty() ? noSlot : slotFromKeyword(keyword);
    }
    return drop;
}

}  // namespace

// std::visit needs an overload for every alternative of RowProblem, so adding an alternative
// requires adding a line here.
const FindingKind& kindOf(const RowProblem& problem) {
    struct Kinds {
        const FindingKind& operator()(const NumberNotPlain&) const { return codes::numberNotPlain; }
        const FindingKind& operator()(const IdQuoteOpen&) const { return codes::unclosedQuote; }
        const FindingKind& operator()(const IdListEmpty&) const { return codes::emptyIdList; }
        const FindingKind& operator()(const IdPieceEmpty&) const { return codes::emptyIdPiece; }
        const FindingKind& operator()(const IdsNotPlain&) const { return codes::idNotPlain; }
        const FindingKind& operator()(const ItemsNotForSlot&) const { return codes::itemNotForSlot; }
        const FindingKind& operator()(const ItemsUnknown&) const { return codes::unknownItem; }
        const FindingKind& operator()(const NeverPaints&) const { return codes::ruleNeverPaints; }
    };
    return std::visit(Kinds{}, problem);
}

// Any column outside these five counts as text, including columns past the rule's own.
bool isTextColumn(std::size_t column) {
    return column != itemIdsColumn && column != slotColumn && column != paintBattlerSetColumn &&
           column != layerColumn && column != heroBattlerSetsColumn;
}

std::string suggestSlotKeyword(std::string_view text) {
    std::string upper(trimmed(text));
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The result is the keyword's own spelling from slotKeywords, not the upper-cased input.
    const EquipSlot slot = slotFromKeyword(upper);
    return slot == noSlot ? std::string() : std::string(slotKeywords[static_cast<std::size_t>(slot)]);
}

RowFate classifyRow(const RowEvent& event, FileShape shape, TableCounts counts,
                    const GameFacts* facts) {
    RowFate fate;
    fate.outcome = event.outcome;
    // An unread row gets no field checks. Its cause is not told when the shape already explains
    // every row.
    if (event.outcome == RowOutcome::notRead) {
        // A workbook has no lines: its bytes are what the last one "lacks" a break after.
        fate.cause = shape == FileShape::workbook ? &codes::workbook : &codes::lastLineWithoutBreak;
        fate.causeTold = !spoilsEveryRow(shape);
        return fate;
    }
    // A cause that explains the row is told once for the file, or once for the row: the row's
    // fields are not looked at further.
    const bool byShape = explainedByShape(event, shape);
    // The comma is looked for only when the shape does not explain the row, and field problems
    // only when neither does.
    if (!byShape) fate.quotedComma = quotedCommaIn(event);
    if (!byShape && !fate.quotedComma) {
        fate.problems = rowProblems(event, facts);
        // The flag is set only by a non-plain number in the paint column; id-list problems leave
        // it false.
        fate.paintReadFromText = std::any_of(fate.problems.begin(), fate.problems.end(), [](const RowProblem& p) {
            const auto* number = std::get_if<NumberNotPlain>(&p);
            return number != nullptr && number->column == paintBattlerSetColumn;
        });
    }
    // A duplicate row keeps its field problems, and its cause is told unless the shape explains
    // it.
    if (event.outcome == RowOutcome::duplicate) {
        fate.cause = &codes::duplicateRow;
        fate.causeTold = !byShape;
    } else if (event.outcome == RowOutcome::dropped) {
        // For shape and quoted-comma drops causeTold stays false: the shape is told once per file,
        // and the comma through quotedComma.
        if (byShape) {
            fate.cause = shapeKind(shape);
        } else if (fate.quotedComma) {
            fate.cause = fate.quotedComma->inText ? &codes::quotedCommaInText : &codes::quotedCommaInIds;
        } else {
            // Only drops from the loader's own checks carry a RowDrop. A stored row ends with a
            // null cause.
            fate.drop = dropOf(event, counts);
            fate.cause = dropKind(fate.drop->violation.check);
            fate.causeTold = true;
        }
    }
    return fate;
}

}  // namespace vestaro::tool
