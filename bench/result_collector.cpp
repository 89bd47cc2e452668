/*
 * Gathers, for each benchmark's function name, the CPU time per iteration in nanoseconds and every
 * counter value from each iteration run that did not fail, while passing only aggregates, single
 * runs and failed runs on to the console. The lookups can only answer after ReportRuns has seen
 * the runs, and they give the median of everything gathered under that name, or nothing when no
 * such run was recorded.
 */
#include "result_collector.h"

#include <algorithm>

namespace vestaro::bench {

void ResultCollector::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            // The adjusted CPU time is in the run's own unit: 2.5 in milliseconds has a multiplier
            // of 1e3, giving 0.0025 s, which is 2.5e6 ns.
            samples_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime() / perSecond *
                                                           1e9);
            for (const auto& [key, value] : run.counters)
                counters_[{run.run_name.function_name, key}].push_back(value.value);
        }
        // With repetitions the console shows their statistics, not every repetition.
        if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred)
            shown.push_back(run);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

namespace {

std::optional<double> median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // The vector is taken by value, so sorting leaves the stored samples as they were. An even
    // count averages the two middle values: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2
    // = 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

std::optional<double> ResultCollector::nanoseconds(const std::string& name) const {
    const auto found = samples_.find(name);
    return found == samples_.end() ? std::nullopt : median(found->second);
}

std::optional<double> ResultCollector::counter(const std::string& name,
                                               const std::string& key) const {
    const auto found = counters_.find({name, key});
    return found == counters_.end() ? std::nullopt : median(found->second);
}

}  // namespace vestaro::bench
