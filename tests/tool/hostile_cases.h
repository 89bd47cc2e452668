// The hostile-input table: the bundled demo game with one hostile file planted, and what the tool
// must do with it. The test (hostile_input_test.cpp) holds each row's exit status and message and
// that the run ended; the measuring program (hostile_input_peaks.cpp) reports its time and peak
// memory against the limits in docs/reliability.md.
#pragma once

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
};

const std::vector<HostileCase>& hostileCases();

// Copies the bundled demo game's game.json, OndrelPlugins and BattleCharSet into `game`.
void copyDemoGame(const std::filesystem::path& game);

}  // namespace vestaro::tool::hostile
