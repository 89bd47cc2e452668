// Explains every line of a rule file: what the plug-in's loader made of it, and what is legal but
// almost always a mistake. It watches the plug-in's own loader, so it cannot drift from it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "finding.h"
#include "rule_violation.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {

struct RowReport {
    std::int64_t line = 0;
    RowOutcome outcome = RowOutcome::dropped;
    std::string reason;
};

class RuleReport : public RowObserver {
public:
    RuleReport(std::string fileName, TableCounts counts);

    void header(std::string_view text, bool endedWithLineBreak) override;
    void row(const RowEvent& event) override;

    const std::vector<RowReport>& rows() const { return rows_; }
    const std::vector<Finding>& findings() const { return findings_; }
    // The lines whose rows gave each stored rule, by the rule's place in the store.
    const std::map<const WardrobeRule*, std::vector<std::int64_t>>& linesOf() const {
        return lines_;
    }

private:
    void add(Severity severity, std::int64_t line, std::int64_t column, std::string message,
             std::string hint);
    void lintRow(const RowEvent& event);
    void lintNumber(const RowEvent& event, std::size_t column, const char* what);
    void lintIdList(const RowEvent& event, std::size_t column, const char* what);
    std::string dropCause(const RowEvent& event, const RuleViolation& violation) const;

    std::string file_;
    TableCounts counts_;
    bool sawHeader_ = false;
    bool headerEnded_ = false;
    std::vector<RowReport> rows_;
    std::vector<Finding> findings_;
    std::map<const WardrobeRule*, std::vector<std::int64_t>> lines_;
};

// The keyword a text was probably meant to be: one that differs only in letter case or by white
// space around it. Empty when there is none.
std::string suggestSlotKeyword(std::string_view text);

}  // namespace vestaro::tool
