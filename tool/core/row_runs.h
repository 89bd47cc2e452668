// The third step of the row report: consecutive rows of one fate are folded into one run of the
// row listing, so that a file of a million alike rows is listed in a line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/finding_codes.h"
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

class RowRuns {
public:
    explicit RowRuns(RowSink* sink) : sink_(sink) {}

    // Whether a row of this fate continues the current run: then `join` stands for `start`, and
    // the row's own reason is never needed.
    bool joins(std::int64_t line, RowOutcome outcome, const FindingKind* cause) const;
    void join(std::int64_t line);
    // Ends the current run and starts one with this row; nothing when nobody listens.
    void start(std::int64_t line, RowOutcome outcome, const FindingKind* cause, std::string reason);
    bool listening() const { return sink_ != nullptr; }
    // Hands on the current run; call when the file has ended.
    void flush();

private:
    RowSink* sink_;
    std::optional<RowRun> run_;
    const FindingKind* cause_ = nullptr;  // the current run's
};

}  // namespace vestaro::tool
