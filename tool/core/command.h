// What every subcommand of the vestaro tool offers main: its CLI11 subcommand and a way to run it
// once the command line has been parsed.
#pragma once

#include <functional>
#include <string>

#include "core/cli11.h"

#include "core/tool_error.h"

namespace vestaro::tool {

// The same three exit statuses for every subcommand (listed in --help):
inline constexpr int exitSuccess = 0;  // done, nothing to report
inline constexpr int exitFailure = 1;  // done, with findings to read
inline constexpr int exitUsage = 2;    // not done: a usage error, or a file or folder it cannot use

inline constexpr const char* exitStatusHelp =
    "Exit status, the same for every command:\n"
    "  0  done, nothing to report\n"
    "  1  done, with findings to read (check, doctor)\n"
    "  2  not done: a usage error, or a game folder, rule file, module, picture or output folder "
    "that cannot be used\n";

// Says a usage mistake and gives the exit status for it.
inline int usageError(const std::string& message) {
    sayError(message);
    return exitUsage;
}

struct Command {
    CLI::App* app = nullptr;    // the subcommand, owned by the parent app
    std::function<int()> run;   // runs the subcommand with the parsed options; gives the exit status
};

// The GAME_DIR argument every subcommand takes.
inline void addGameDirOption(CLI::App& command, std::string& gameDir) {
    command.add_option("GAME_DIR", gameDir,
                       "The game folder (game.json, OndrelPlugins, BattleCharSet); default: the "
                       "current folder");
}

// Adds one subcommand to the tool's app.
using CommandRegistration = Command (*)(CLI::App& app);

}  // namespace vestaro::tool
