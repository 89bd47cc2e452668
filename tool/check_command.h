// `vestaro check [GAME_DIR] [--rules FILE] [--json]`: explains every row of the rule file, the rule
// store, every party member's layers, and every sheet problem. Exit status 0 when there is nothing
// to report, 1 when there are findings, 2 for a usage error or a game folder that cannot be read.
#pragma once

#include <string>

#include "command.h"

namespace vestaro::tool {

struct CheckOptions {
    std::string gameDir;  // empty: the current folder
    std::string rules;    // empty: the game's own rule file
    bool json = false;
};

int runCheck(const CheckOptions& options);

Command registerCheckCommand(CLI::App& app);

}  // namespace vestaro::tool
