// `vestaro init [DIR]`: writes a starter game folder from the sheets in DIR/BattleCharSet: a
// game.json with one battler set of 32 poses per sheet and a party of the first heroes it makes,
// each in a sheet told a body, and a rule file with its header line and one example row that the
// plug-in drops. It never
// overwrites a file.
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

namespace vestaro::tool {

struct InitOptions {
    std::string gameDir;  // empty: the current folder
    std::vector<std::string> bodies;  // the sheets named as bodies; empty: told by what they show
};

int runInit(const InitOptions& options);

Command registerInitCommand(CLI::App& app);

}  // namespace vestaro::tool
