// `vestaro check [GAME_DIR] [--rules FILE] [--json] [--ignore CODES] [--error-on LEVEL]
// [--color WHEN] [--fix] [--equip POSITION:SLOT=ITEM]... [--battler-set POSITION=ID]...`: with
// --fix, first repairs what a spreadsheet did to the rule file mechanically (keeping the original
// as Vestaro.csv.bak) and says what changed; then explains every row of the rule file, the rule
// store, every party member's layers (with the what-if changes applied), and every sheet problem. Exit status 0 when there is nothing to report at or above the --error-on
// level, 1 when there is, 2 for a usage error or a game folder that cannot be read.
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/what_if_options.h"

namespace vestaro::tool {

struct CheckOptions {
    std::string gameDir;  // empty: the current folder
    std::string rules;    // empty: the game's own rule file
    bool json = false;
    bool fix = false;  // repair the rule file first
    std::vector<std::string> ignore;  // finding codes accepted on the command line
    std::string errorOn = "info";     // the least severity that makes the exit status 1
    std::string color = "auto";       // auto: on a terminal, unless NO_COLOR is set
    WhatIfOptions whatIf;             // the party as it would be
};

int runCheck(const CheckOptions& options);

Command registerCheckCommand(CLI::App& app);

}  // namespace vestaro::tool
