/*
 * Rereads the repaired text through the rule loader and collects the lines where a written row
 * would not give its expected rule. LoadedAsWritten receives the loader's row events in line order
 * and walks the expected list with one cursor. failing is then called once, after loading, to
 * collect the rest.
 */
#include "check/repair_proof.h"

#include <sstream>

#include "rules/rule_loader.h"
#include "rules/rule_store.h"

namespace vestaro::tool {
namespace {

class LoadedAsWritten : public RowObserver {
public:
    explicit LoadedAsWritten(const std::vector<ExpectedRule>& expected) : expected_(expected) {}

    void row(const RowEvent& event) override {
        if (event.outcome != RowOutcome::notRead) lastLine_ = event.line;
        while (next_ < expected_.size() && expected_[next_].line < event.line) failing_.insert(expected_[next_++].line);
        if (next_ < expected_.size() && expected_[next_].line == event.line) {
            const std::optional<WardrobeRule>& rule = expected_[next_].rule;
            // A row matches when neither side has a rule, or when both have rules that are equal.
            const bool same = event.candidate == nullptr ? !rule : rule && *event.candidate == *rule;
            if (event.outcome == RowOutcome::notRead || !same) failing_.insert(event.line);
            ++next_;
        }
    }

    std::set<std::int64_t> failing(std::int64_t lines) {
        while (next_ < expected_.size()) failing_.insert(expected_[next_++].line);
        if (failing_.empty() && lastLine_ != lines) failing_.insert(0);
        // The set is moved out, so failing is meant to be called only once.
        return std::move(failing_);
    }

private:
    const std::vector<ExpectedRule>& expected_;
    std::size_t next_ = 0;
    std::int64_t lastLine_ = 1;
    std::set<std::int64_t> failing_;
};

}  // namespace

std::set<std::int64_t> rowsReadOtherwise(const std::string& text, const std::vector<ExpectedRule>& expected,
                                         std::int64_t lines) {
    std::istringstream in(text);
    RuleStore store;
    LoadedAsWritten observer(expected);
    // No table admits a rule, so that nothing is stored: only what each row gives is compared.
    loadRulesFrom(in, TableCounts{-1, -1}, store, &observer);
    return observer.failing(lines);
}

}  // namespace vestaro::tool
