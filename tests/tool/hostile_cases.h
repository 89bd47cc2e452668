// The hostile-input table: the bundled demo game with one hostile file planted, and what the tool
// must do with it. The test (hostile_input_test.cpp) holds each row's exit status and message and
// that the run ended; the measuring program (hostile_input_peaks.cpp) reports its time and peak
// memory against the limits in docs/reliability.md.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vestaro::tool::hostile {

struct HostileCase {
    std::string what;
    // Plants the hostile file into the copy of the demo game at `game`.
    std::function<void(const std::filesystem::path& game)> plant;
    // The tool's arguments; it runs in the folder that holds "game", and writes to "out".
    std::vector<std::string> arguments;
    int exitStatus = 0;
    // Text that standard output or standard error must hold: the message that names the cause.
    std::string message;
};

const std::vector<HostileCase>& hostileCases();

// Copies the bundled demo game's game.json, OndrelPlugins and BattleCharSet into `game`.
void copyDemoGame(const std::filesystem::path& game);

struct WatchedRun {
    bool ended = false;      // false: killed after the watch's time ran out
    int exitStatus = -1;
    double seconds = 0;
    long peakKilobytes = 0;  // the tool's own peak resident set size
    std::string out;         // the first and the last megabyte of each stream
    std::string err;
};

// Runs the tool in `folder` with the arguments, standard input empty, and kills it when it has
// not ended after `watchSeconds`.
WatchedRun runWatched(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                      double watchSeconds);

}  // namespace vestaro::tool::hostile
