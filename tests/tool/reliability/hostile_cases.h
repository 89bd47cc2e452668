// The hostile-input table: the bundled demo game with one hostile file planted, and what the tool
// must do with it. The test (hostile_input_test.cpp) holds each row's exit status and message and
// that the run ended; the measuring program (hostile_input_peaks.cpp) reports its time and peak
// memory against the limits in docs/reliability.md.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "watched_run.h"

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
    // Runs started at the same moment, in the same folder, that must end with the same status.
    std::vector<std::vector<std::string>> alongside = {};
    // What must hold in the folder after the run (no file lost, a report in place): empty when it
    // does, else what does not.
    std::function<std::string(const std::filesystem::path& folder)> holds = {};
    // Runs on a thread of its own from before the tool starts until it ends (`stop` is then set):
    // a file that changes while the tool reads it.
    std::function<void(const std::filesystem::path& game, const std::atomic<bool>& stop)> during = {};
};

const std::vector<HostileCase>& hostileCases();

// The table's rows on the report folder: a user's files beside a report, two runs at once, a run
// stopped inside its swap, --out naming the current folder.
void addReportFolderCases(std::vector<HostileCase>& cases);

// Writes a report of the game in `folder`/game into `folder`/`out`, as a run of preview does.
void writeReport(const std::filesystem::path& folder, const std::string& out);

// Runs the case's tool runs in `folder` (its arguments and the runs alongside, at once), with its
// `during` on a thread of its own.
std::vector<WatchedRun> runCase(const HostileCase& c, const std::filesystem::path& folder, double watchSeconds);

// Copies the bundled demo game's game.json, OndrelPlugins and BattleCharSet into `game`.
void copyDemoGame(const std::filesystem::path& game);

// Whether a character printable text never holds is in `text`: a control byte other than the line
// end, or a character that reorders the text around it (U+202A to U+202E, U+2066 to U+2069, U+200E,
// U+200F, U+061C). Returns its position, or npos.
std::size_t firstUnprintable(const std::string& text);

}  // namespace vestaro::tool::hostile
