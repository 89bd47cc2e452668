#include "core/row_runs.h"

#include <utility>

namespace vestaro::tool {

bool RowRuns::joins(std::int64_t line, RowOutcome outcome, const FindingKind* cause) const {
    return run_ && run_->outcome == outcome && cause_ == cause && run_->lastLine + 1 == line;
}

void RowRuns::join(std::int64_t line) {
    // Two rows or more: what they share is their code's title, not the first row's reason.
    if (run_->lastLine == run_->firstLine && cause_ != nullptr) run_->reason = std::string(cause_->title);
    run_->lastLine = line;
}

void RowRuns::start(std::int64_t line, RowOutcome outcome, const FindingKind* cause, std::string reason) {
    if (sink_ == nullptr) return;
    flush();
    run_ = RowRun{line, line, outcome, cause != nullptr ? std::string(cause->code) : std::string(),
                  std::move(reason)};
    cause_ = cause;
}

void RowRuns::flush() {
    if (run_ && sink_ != nullptr) sink_->rowRun(*run_);
    run_.reset();
}

}  // namespace vestaro::tool
