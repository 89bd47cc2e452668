// Timing for the benchmarks. Each figure is measured in turns with the limit it is set against, so
// that a slow spell of the shared machine weighs on both sides alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace vestaro::bench {

// Seconds per iteration over the rounds of one side.
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2], seconds.back()};
}

// Seconds per iteration of `work` run `iterations` times.
template <typename Work>
double secondsPerIteration(Work&& work, int iterations) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / iterations;
}

struct InTurns {
    Spread measured;
    Spread limit;
};

// Runs `measured` and then `limit`, `rounds` times, each for `iterations`.
template <typename Measured, typename Limit>
InTurns inTurns(Measured&& measured, Limit&& limit, int rounds, int iterations) {
    std::vector<double> a, b;
    for (int round = 0; round < rounds; ++round) {
        a.push_back(secondsPerIteration(measured, iterations));
        b.push_back(secondsPerIteration(limit, iterations));
    }
    return {spreadOf(a), spreadOf(b)};
}

// "12.3 us" and the like.
inline std::string timeText(double seconds) {
    char text[32];
    if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else if (seconds >= 1e-6) std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

inline std::string spreadText(const Spread& spread) {
    return timeText(spread.min) + " / " + timeText(spread.median) + " / " + timeText(spread.max);
}

inline void printHeading() {
    std::printf("%-34s %-34s %-34s %6s  %s\n", "figure", "measured (min / median / max)",
                "limit (min / median / max)", "ratio", "goal");
}

// One line: both sides, the ratio of their medians, and the goal with whether it is met; an empty
// goal shows the figure without judging it.
inline void printFigure(const std::string& name, const std::string& measured,
                        const std::string& limit, double ratio, const std::string& goal, bool met) {
    std::printf("%-34s %-34s %-34s %6.2f  %s\n", name.c_str(), measured.c_str(), limit.c_str(),
                ratio, goal.empty() ? "(shown, not judged)" : (goal + (met ? "  met" : "  NOT MET")).c_str());
}

}  // namespace vestaro::bench
