// The closing table: each figure set against the limit it was measured with, and its goal.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "result_collector.h"

namespace vestaro::bench {

struct Figure {
    std::string name;
    std::string measured;        // what was measured, with its time
    std::string limit;           // what it is set against, with its time
    std::optional<double> ratio; // nothing when a benchmark it needs did not run
    std::string goal;            // e.g. ">= 0.50"; empty for a figure that only informs
    std::optional<bool> met;     // nothing when there is no goal or no ratio
};

// How a ratio is formed and judged.
enum class Goal {
    throughputAtLeast,  // limit time / measured time, at least the goal (1 = as fast as the limit)
    costAtMost,         // measured time / limit time, at most the goal
};

// A figure from two benchmarks' median times.
Figure ratioFigure(const ResultCollector& results, std::string name, const std::string& measured,
                   const std::string& limit, Goal goal, double goalValue);

// A cost figure from two benchmarks' median times that only informs: no goal is judged on it.
Figure costShown(const ResultCollector& results, std::string name, const std::string& measured,
                 const std::string& limit);

// "0.57"
std::string formatRatio(double ratio);

// "123 ns", "4.56 us", "7.89 ms".
std::string formatTime(double nanoseconds);

class Summary {
public:
    using FigureSource = std::function<std::vector<Figure>(const ResultCollector&)>;

    void add(FigureSource source) { sources_.push_back(std::move(source)); }

    // Prints the table; returns how many goals were not met.
    int print(std::ostream& out, const ResultCollector& results) const;

private:
    std::vector<FigureSource> sources_;
};

}  // namespace vestaro::bench
