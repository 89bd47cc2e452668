// The second step of the row report: a row's fate in, its findings and its words in the row
// listing out, worded from the finding table's rows.
#pragma once

#include <string>
#include <vector>

#include "core/file_shape.h"
#include "core/finding_codes.h"
#include "core/finding.h"
#include "core/finding_template.h"
#include "core/game_facts.h"
#include "core/row_fate.h"

namespace vestaro::tool {

// What wording a row needs besides the row: the file as the game maker knows it, its header, the
// game's tables.
struct RowContext {
    std::string file;
    TableCounts counts;
    const GameFacts* facts = nullptr;     // may be null: items are then named by id alone
    std::vector<std::string> headerNames;  // the header's titles, printable and shortened
};

// The finding of a file shape other than plain, about the whole file.
Finding shapeFinding(const ShapeFinding& shape, const std::string& file);

// A finding about the header line.
Finding headerFinding(const RowContext& context, const FindingKind& kind);

Finding problemFinding(const RowContext& context, const RowEvent& event, const RowProblem& problem);

// codes::quotedCommaInIds: ids separated by a comma inside double quotes.
Finding quotedIdsFinding(const RowContext& context, const RowEvent& event, const QuotedComma& comma,
                         RowOutcome outcome);

// The finding of the fate's cause, when it is told for the row (fate.causeTold).
Finding causeFinding(const RowContext& context, const RowEvent& event, const RowFate& fate);

// How the row listing tells the row's fate.
std::string fateReason(const RowContext& context, const RowEvent& event, const RowFate& fate);

// codes::quotedCommaInText, the rows whose quoted comma in a text column shifted their columns: one
// finding at the first such row, which names the others.
struct ShiftedRows {
    static constexpr std::size_t linesNamed = 5;  // the others are counted
    Finding first;                       // the first row's place; worded when the file has ended
    std::vector<TemplateValue> values;   // the first row's values
    std::int64_t count = 0;
    std::vector<std::int64_t> lines;
};

// codes::splitLists, the rows whose id lists a spreadsheet split across cells: one finding at the
// first such row, which names the others, the rows that were dropped, those of no certain reading and the
// heroes who lose gear.
struct SplitRows {
    static constexpr std::size_t linesNamed = 8;  // the others are counted
    Finding first;  // the first row's place; worded when the whole game is known
    std::int64_t count = 0;
    std::vector<std::int64_t> lines;
    std::int64_t dropped = 0;
    std::vector<std::int64_t> droppedLines;
    std::int64_t uncertain = 0;
    std::vector<std::int64_t> uncertainLines;
    std::int64_t mayBeNotes = 0;  // uncertain only because their last cells may be notes
    std::vector<std::int64_t> mayBeNotesLines;
};

// `losers` follows the rest: "; the heroes who lose gear: ..." or empty.
Finding splitRowsFinding(const RowContext& context, const SplitRows& rows, const std::string& losers);

// "line 4", or "lines 4, 7 and 9" and "lines 4, 7, 9 and 3 more" when `count` is more than the
// lines named, in the words of the row that names them (oneLine, someLines, unnamedLines).
template <const FindingKind& kind>
std::string linesText(const std::vector<std::int64_t>& lines, std::int64_t count) {
    if (count == 1 && lines.size() == 1)
        return filledTemplate(kind.wording("oneLine"), {{"line", std::to_string(lines.front())}});
    std::string named;
    for (std::size_t i = 0; i < lines.size(); ++i)
        named += (i == 0                                                                        ? ""
                  : i + 1 == lines.size() && count == static_cast<std::int64_t>(lines.size()) ? " and "
                                                                                                : ", ") +
                 std::to_string(lines[i]);
    const std::int64_t unnamed = count - static_cast<std::int64_t>(lines.size());
    return filledTemplate(
        kind.wording("someLines"),
        {{"lines", named},
         {"unnamed", unnamed > 0 ? filledTemplate(kind.wording("unnamedLines"), {{"count", std::to_string(unnamed)}})
                                 : std::string()}});
}

ShiftedRows shiftedRowsFrom(const RowContext& context, const RowEvent& event, const QuotedComma& comma);
Finding shiftedRowsFinding(const RowContext& context, const ShiftedRows& rows);

}  // namespace vestaro::tool
