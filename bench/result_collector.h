// Keeps the time of every benchmark run so that figures can be set against their limits once the
// whole suite has run, and shows the runs on the console as they finish.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace vestaro::bench {

class ResultCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The median CPU time of one iteration of the named benchmark, in nanoseconds, over its
    // repetitions; nothing when it did not run (filtered out, or it failed).
    std::optional<double> nanoseconds(const std::string& name) const;

    // The median over the named benchmark's repetitions of one of its counters.
    std::optional<double> counter(const std::string& name, const std::string& key) const;

private:
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::pair<std::string, std::string>, std::vector<double>> counters_;
};

}  // namespace vestaro::bench
