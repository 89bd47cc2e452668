// vestaro_bench: every performance figure of the plug-in, each set against the limit the machine
// itself sets for that work, measured in the same run. Ends with a table of ratios and goals.
//
// Google Benchmark's flags apply (--benchmark_filter=..., --benchmark_repetitions=N, ...). Without
// --benchmark_repetitions every benchmark runs 5 times and the figures use the medians.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "benchmarks.h"
#include "game_folder.h"
#include "result_collector.h"
#include "summary.h"

int main(int argc, char** argv) {
    using namespace vestaro::bench;

    std::vector<char*> arguments(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        repetitionsGiven |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    std::string defaultRepetitions = "--benchmark_repetitions=5";
    if (!repetitionsGiven) arguments.push_back(defaultRepetitions.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    try {
        // The game folder is the current directory while the benchmarks run, as for a host.
        const GameFolder folder;
        const BenchGame game;
        Summary summary;
        registerMaskedCopy(summary, game);
        registerMirror(summary, game);
        registerWardrobePass(summary, game);

        ResultCollector results;
        benchmark::RunSpecifiedBenchmarks(&results);
        summary.print(std::cout, results);
        benchmark::ClearRegisteredBenchmarks();
    } catch (const std::exception& error) {
        std::cerr << "vestaro_bench: " << error.what() << '\n';
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
