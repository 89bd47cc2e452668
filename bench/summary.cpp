/*
 * Builds and prints the closing table of benchmark figures. ratioFigure turns two benchmarks'
 * median times into a ratio judged against a goal. costShown reuses ratioFigure and strips its
 * goal and verdict. Summary::print gathers the figures of every added source in order, sizes the
 * columns to the widest entries and counts the goals missed.
 */
#include "summary.h"

#include <utility>
#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace vestaro::bench {
namespace {

std::string timed(const std::string& name, std::optional<double> nanoseconds) {
    return name + " " + (nanoseconds ? formatTime(*nanoseconds) : std::string("(not run)"));
}

}  // namespace

Figure costShown(const ResultCollector& results, std::string name, const std::string& measured,
                 const std::string& limit) {
    // Only the ratio survives from this call, measured time over limit time; the goal arguments
    // shape fields cleared just below.
    Figure figure = ratioFigure(results, std::move(name), measured, limit, Goal::costAtMost, 0);
    figure.goal.clear();
    // With the goal also empty, print shows "-" for this figure and leaves it out of the count of
    // judged goals.
    figure.met.reset();
    return figure;
}

std::string formatRatio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

std::string formatTime(double nanoseconds) {
    char text[32];
    if (nanoseconds < 1e3)
        std::snprintf(text, sizeof text, "%.0f ns", nanoseconds);
    else if (nanoseconds < 1e6)
        std::snprintf(text, sizeof text, "%.2f us", nanoseconds / 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / 1e6);
    return text;
}

Figure ratioFigure(const ResultCollector& results, std::string name, const std::string& measured,
                   const std::string& limit, Goal goal, double goalValue) {
    const std::optional<double> measuredTime = results.nanoseconds(measured);
    const std::optional<double> limitTime = results.nanoseconds(limit);
    Figure figure;
    figure.name = std::move(name);
    figure.measured = timed(measured, measuredTime);
    figure.limit = timed(limit, limitTime);
    figure.goal = (goal == Goal::throughputAtLeast ? ">= " : "<= ") + formatRatio(goalValue);
    // A missing or non-positive time on either side leaves ratio and met empty. Example: limit 50
    // ns and measured 100 ns give a throughput ratio of 0.50, which meets a goal of ">= 0.50".
    if (measuredTime && limitTime && *measuredTime > 0 && *limitTime > 0) {
        figure.ratio = goal == Goal::throughputAtLeast ? *limitTime / *measuredTime
                                                       : *measuredTime / *limitTime;
        figure.met = goal == Goal::throughputAtLeast ? *figure.ratio >= goalValue
                                                     : *figure.ratio <= goalValue;
    }
    return figure;
}

int Summary::print(std::ostream& out, const ResultCollector& results) const {
    std::vector<Figure> figures;
    for (const FigureSource& source : sources_)
        for (Figure& figure : source(results)) figures.push_back(std::move(figure));

    // The minimum widths equal the lengths of the header words "figure", "measured" and "limit",
    // so the header row lines up even when every entry is shorter.
    std::size_t nameWidth = 6, measuredWidth = 8, limitWidth = 5;
    for (const Figure& figure : figures) {
        nameWidth = std::max(nameWidth, figure.name.size());
        measuredWidth = std::max(measuredWidth, figure.measured.size());
        limitWidth = std::max(limitWidth, figure.limit.size());
    }
    const auto row = [&](const std::string& name, const std::string& measured,
                         const std::string& limit, const std::string& ratio,
                         const std::string& goal, const std::string& met) {
        // Ratio and goal get fixed widths of 6 and 7; a longer value pushes the later columns of
        // that row to the right.
        out << std::left << std::setw(static_cast<int>(nameWidth)) << name << "  "
            << std::setw(static_cast<int>(measuredWidth)) << measured << "  "
            << std::setw(static_cast<int>(limitWidth)) << limit << "  " << std::right
            << std::setw(6) << ratio << "  " << std::left << std::setw(7) << goal << "  " << met
            << '\n';
    };

    out << "\nFigures against the machine's own limits (median CPU time per iteration)\n\n";
    row("figure", "measured", "limit", "ratio", "goal", "met");
    int missed = 0, judged = 0;
    for (const Figure& figure : figures) {
        // A figure with a verdict counts as judged; without one it shows "not run" if it has a
        // goal and "-" if it only informs.
        std::string met = "-";
        if (figure.met) {
            ++judged;
            met = *figure.met ? "yes" : "NO";
            if (!*figure.met) ++missed;
        } else if (!figure.goal.empty()) {
            met = "not run";
        }
        row(figure.name, figure.measured, figure.limit,
            figure.ratio ? formatRatio(*figure.ratio) : std::string("-"), figure.goal, met);
    }
    // With no judged figures this prints "0 of 0 goals met" and returns 0, so a nonzero result
    // means at least one goal was missed.
    out << '\n' << judged - missed << " of " << judged << " goals met\n";
    return missed;
}

}  // namespace vestaro::bench
