// Explains every line of a rule file: what the plug-in's loader made of it, and what is legal but
// almost always a mistake. It watches the plug-in's own loader, so it cannot drift from it. Where
// a spreadsheet shaped the whole file (UTF-16, tabs, quotes around every cell...), that shape is
// told once as the cause, and the row findings it explains are not told again.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/file_shape.h"
#include "core/finding.h"
#include "core/finding_list.h"
#include "core/game_facts.h"
#include "core/rule_violation.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {

// Consecutive rows with the same fate, told as one line of the row listing.
struct RowRun {
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
    RowOutcome outcome = RowOutcome::dropped;
    std::string code;    // the finding code behind the fate; empty for stored rows
    std::string reason;  // the first row's reason alone, or what all the rows of the run share
};

// Receives the row listing while the file is read, so that it never has to be held whole.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void rowRun(const RowRun& run) = 0;
};

// The rows that gave one stored rule.
struct RuleLines {
    static constexpr std::size_t listed = 8;  // lines kept; the others are only counted
    std::int64_t first = 0;                   // the row that stored it
    std::vector<std::int64_t> later;          // the next rows that gave it again, ascending
    std::int64_t count = 0;                   // every row that gave the rule
    bool paintReadFromText = false;           // its battler set to paint was not plain digits
};

// The rows whose quoted comma in a text column shifted their columns: told as one finding.
struct ShiftedRows {
    std::int64_t count = 0;
    std::vector<std::int64_t> lines;  // the first few
    Finding first;
};

class RuleReport : public RowObserver {
public:
    RuleReport(std::string fileName, TableCounts counts, ShapeFinding shape, FindingList& findings,
               RowSink* rows = nullptr, const GameFacts* facts = nullptr);

    void header(std::string_view text, bool endedWithLineBreak) override;
    void row(const RowEvent& event) override;
    // Tells what is told once for the whole file; call when the load has ended.
    void finish();

    std::int64_t rowCount() const { return rowCount_; }
    // The rows that gave a rule the store holds; null for a rule no row of this file gave.
    const RuleLines* linesOf(const WardrobeRule& rule) const;

private:
    struct RowFate {
        RowOutcome outcome;
        std::string code;
        std::string reason;
    };

    // A finding about the row of `event` (none: the header), pointing at fields `field` to
    // `lastField` (or `field` alone).
    void add(std::string_view code, const RowEvent* event, std::optional<std::size_t> field,
             std::string message, std::string hint, std::size_t lastField = 0);
    Finding makeFinding(std::string_view code, const RowEvent* event,
                        std::optional<std::size_t> field, std::string message, std::string hint,
                        std::size_t lastField = 0) const;
    RowFate fateOf(const RowEvent& event, bool& paintFromText);
    bool explainedByShape(const RowEvent& event) const;
    std::optional<std::size_t> quotedCommaSpan(const RowEvent& event, std::size_t& endField) const;
    void lintRow(const RowEvent& event, bool& paintFromText);
    bool lintNumber(const RowEvent& event, std::size_t column, const char* what);
    void lintIdList(const RowEvent& event, std::size_t column, const char* what);
    void lintItems(const RowEvent& event);
    std::string dropCause(const RowEvent& event, const RuleViolation& violation) const;
    static std::optional<std::size_t> dropField(const RuleViolation& violation);
    std::string dropHint(const RowEvent& event, const RuleViolation& violation) const;
    void listRow(std::int64_t line, const RowFate& fate);
    void flushRun();

    std::string file_;
    TableCounts counts_;
    ShapeFinding shape_;
    FindingList& findings_;
    RowSink* rows_;
    const GameFacts* facts_;
    std::vector<std::string> headerNames_;
    std::int64_t rowCount_ = 0;
    std::optional<RowRun> run_;
    // By the rule's place in the store, which holds it there for good.
    std::unordered_map<const WardrobeRule*, RuleLines> lines_;
    std::optional<ShiftedRows> spread_;
};

// The keyword a text was probably meant to be: one that differs only in letter case or by white
// space around it. Empty when there is none.
std::string suggestSlotKeyword(std::string_view text);

// A spreadsheet's name for a column: A for field 0, Z for 25, AA for 26.
std::string spreadsheetColumnName(std::size_t field);

}  // namespace vestaro::tool
