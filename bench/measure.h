// Timing for the benchmarks: each figure is run for several rounds and shown as the min / median /
// max time of one iteration, against its goal where it has one. Times are the thread's processor
// time, so that on a shared machine the time other programs hold the processor is not counted.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace vestaro::bench {

// Seconds per iteration over the rounds.
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2], seconds.back()};
}

// The processor time this thread has used, in seconds.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds per iteration of `work` run `iterations` times.
template <typename Work>
double secondsPerIteration(Work&& work, int iterations) {
    const double start = threadSeconds();
    for (int i = 0; i < iterations; ++i) work();
    return (threadSeconds() - start) / iterations;
}

// Wall-clock seconds per iteration, for work done by programs the benchmark starts: the thread's
// processor time does not see them.
template <typename Work>
double wallSecondsPerIteration(Work&& work, int iterations) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int i = 0; i < iterations; ++i) work();
    clock_gettime(CLOCK_MONOTONIC, &end);
    return (static_cast<double>(end.tv_sec - start.tv_sec) +
            static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9) /
           iterations;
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
    std::printf("%-44s %-36s %s\n", "figure", "min / median / max", "goal");
}

// One line: the figure and its goal with whether it is met; an empty goal shows the figure
// without judging it.
inline void printFigure(const std::string& name, const std::string& measured,
                        const std::string& goal, bool met) {
    std::printf("%-44s %-36s %s\n", name.c_str(), measured.c_str(),
                goal.empty() ? "(shown)" : (goal + (met ? "  met" : "  NOT MET")).c_str());
}

// A time judged by its median against a limit in seconds.
inline void printTime(const std::string& name, const Spread& spread, double limit,
                      const std::string& goal) {
    printFigure(name, spreadText(spread), goal, spread.median <= limit);
}

}  // namespace vestaro::bench
