// Explains every line of a rule file: what the plug-in's loader made of it, and what is legal but
// almost always a mistake. It watches the plug-in's own loader, so it cannot drift from it. Where
// a spreadsheet shaped the whole file (UTF-16, tabs, quotes around every cell...), that shape is
// told once as the cause, and the row findings it explains are not told again.
//
// Each row goes through three steps: row_fate.h classifies it, row_wording.h words its findings
// from the finding table, row_runs.h folds it into the row listing. A row whose id lists a
// spreadsheet split across cells is told by that cause, and read as it was meant (split_lists.h)
// for the findings of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/file_shape.h"
#include "core/finding.h"
#include "core/finding_list.h"
#include "core/game_facts.h"
#include "core/row_fate.h"
#include "core/row_runs.h"
#include "core/row_text.h"
#include "core/row_wording.h"
#include "core/split_lists.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {

// The rows that gave one stored rule.
struct RuleLines {
    static constexpr std::size_t listed = 8;  // lines kept; the others are only counted
    std::int64_t first = 0;                   // the row that stored it
    std::vector<std::int64_t> later;          // the next rows that gave it again, ascending
    std::int64_t count = 0;                   // every row that gave the rule
    bool paintReadFromText = false;           // its battler set to paint was not plain digits
};

class RuleReport : public RowObserver {
public:
    RuleReport(std::string fileName, TableCounts counts, ShapeFinding shape, RowSink* rows = nullptr,
               const GameFacts* facts = nullptr);

    void header(std::string_view text, bool endedWithLineBreak) override;
    void row(const RowEvent& event) override;
    // Tells what is told once for the whole file; call when the load has ended.
    void finish();

    // The rule file as the findings name it.
    const std::string& fileName() const { return context_.file; }
    std::int64_t rowCount() const { return rowCount_; }
    // The findings about the file and its rows, handed over once the load has ended.
    FindingList takeFindings() { return std::move(findings_); }

    // The rows whose id lists a spreadsheet split across cells (codes::splitLists), told once the
    // party is known.
    bool hasSplitRows() const { return split_.has_value(); }
    bool isSplitRow(std::int64_t line) const { return splitLines_.contains(line); }
    // The rules the split rows were meant to give, as the header shows them put together, by line;
    // only those that pass the plug-in's checks.
    const std::vector<std::pair<std::int64_t, WardrobeRule>>& meantRules() const { return meantRules_; }
    // `losers`: see splitRowsFinding.
    Finding splitRowsFinding(const std::string& losers) const;
    // The rows that gave a rule the store holds; null for a rule no row of this file gave.
    const RuleLines* linesOf(const WardrobeRule& rule) const;

private:
    // Adds the finding `word` makes, or only counts it when its kind is folded already, so that
    // a file of a million alike rows costs no finding text per row.
    template <typename Word>
    void tell(const FindingKind& kind, Word word);
    void tellFindings(const RowEvent& event, const RowFate& fate);
    void gatherShifted(const RowEvent& event, const QuotedComma& comma);
    void noteLines(const RowEvent& event, RowFate& fate);
    void noteSplit(const RowEvent& event, const RowAsMeant& meant);
    void tellAsMeant(const RowEvent& event, const std::string& text);

    RowContext context_;
    ShapeFinding shape_;
    FindingList findings_;
    RowRuns runs_;
    std::int64_t rowCount_ = 0;
    // By the rule's place in the store, which holds it there for good.
    std::unordered_map<const WardrobeRule*, RuleLines> lines_;
    std::optional<ShiftedRows> shifted_;
    std::size_t meantColumns_ = ruleColumnCount;  // the columns the header shows a row has
    std::optional<SplitRows> split_;
    std::unordered_set<std::int64_t> splitLines_;
    std::vector<std::pair<std::int64_t, WardrobeRule>> meantRules_;
};

}  // namespace vestaro::tool
