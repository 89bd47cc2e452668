// Runs every row of the hostile-input table once and prints its wall time and the tool's peak
// memory against the limits every input must end within: 10 s and 512 MB. Exit status 1 when a
// row passed a limit or did not end. Run by scripts/hostile-peaks.sh on a release build.
#include <algorithm>
#include <cstdio>
#include <string>

#include "hostile_cases.h"
#include "temp_game_folder.h"

int main() {
    using namespace vestaro::tool::hostile;
    using namespace vestaro::tool;
    constexpr double secondsLimit = 10;
    constexpr long megabytesLimit = 512;
    int over = 0;
    std::printf("%-62s %5s %8s %8s\n", "case", "exit", "seconds", "peak MB");
    for (const HostileCase& c : hostileCases()) {
        vestaro::fake::TempGameFolder folder;
        copyDemoGame(folder.path() / "game");
        c.plant(folder.path() / "game");
        // Runs alongside count too: a run that waits for another ends within the limits as well.
        const std::vector<WatchedRun> ran = runCase(c, folder.path(), 60);
        WatchedRun run = ran.front();
        for (const WatchedRun& each : ran) {
            run.ended = run.ended && each.ended;
            run.seconds = std::max(run.seconds, each.seconds);
            run.peakKilobytes = std::max(run.peakKilobytes, each.peakKilobytes);
        }
        const long megabytes = run.peakKilobytes / 1024;
        const bool within = run.ended && run.seconds <= secondsLimit && megabytes <= megabytesLimit;
        over += within ? 0 : 1;
        std::printf("%-62s %5d %8.2f %8ld%s\n", c.what.c_str(), run.exitStatus, run.seconds, megabytes,
                    within ? "" : "  OVER THE LIMIT");
    }
    std::printf("hostile-peaks: %zu cases, %d over %.0f s or %ld MB\n", hostileCases().size(), over,
                secondsLimit, megabytesLimit);
    return over == 0 ? 0 : 1;
}
