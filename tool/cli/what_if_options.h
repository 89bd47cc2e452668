// The what-if options `preview` and `check` share, so that a preview's findings and the check it
// names speak of the same party.
#pragma once

#include <string>
#include <vector>

#include "cli/cli11.h"
#include "core/what_if.h"

namespace vestaro::tool {

struct WhatIfOptions {
    std::vector<std::string> equip;        // POSITION:SLOT=ITEM
    std::vector<std::string> battlerSets;  // POSITION=ID
};

// --equip and --battler-set on a subcommand.
void addWhatIfOptions(CLI::App& command, WhatIfOptions& options);

struct WhatIfChanges {
    std::vector<EquipChange> equip;
    std::vector<BattlerSetChange> battlerSets;
};

// The changes the options ask for. Throws WhatIfError for one that cannot be read.
WhatIfChanges parseWhatIf(const WhatIfOptions& options);

// The options that ask for the changes again, as words of a command line: e.g. "--equip",
// "0:weapon=13", "--battler-set", "1=3".
std::vector<std::string> whatIfWords(const WhatIfChanges& changes);

}  // namespace vestaro::tool
