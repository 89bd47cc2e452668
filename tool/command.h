// What every subcommand of the vestaro tool offers main: its CLI11 subcommand and a way to run it
// once the command line has been parsed.
#pragma once

#include <functional>
#include <string>

#include <CLI/CLI.hpp>

namespace vestaro::tool {

inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

struct Command {
    CLI::App* app = nullptr;    // the subcommand, owned by the parent app
    std::function<int()> run;   // runs the subcommand with the parsed options; gives the exit status
};

// The GAME_DIR argument every subcommand takes.
inline void addGameDirOption(CLI::App& command, std::string& gameDir) {
    command.add_option("GAME_DIR", gameDir,
                       "The game folder (game.json, OndrelPlugins, BattleCharSet); default: the "
                       "bundled demo game");
}

// Adds one subcommand to the tool's app.
using CommandRegistration = Command (*)(CLI::App& app);

}  // namespace vestaro::tool
