// `vestaro init [DIR]`: writes a starter game folder from the sheets in DIR/BattleCharSet: a
// game.json with one battler set of 32 poses per sheet and a party of the first heroes it makes,
// and a rule file with its header line and one example row that the plug-in drops. It never
// overwrites a file.
#pragma once

#include <string>

#include "core/command.h"

namespace vestaro::tool {

struct InitOptions {
    std::string gameDir;  // empty: the current folder
};

int runInit(const InitOptions& options);

Command registerInitCommand(CLI::App& app);

}  // namespace vestaro::tool
