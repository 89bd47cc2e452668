/*
 * Registers the shared what-if options, turns their texts into change records and writes changes
 * back as command-line words. CLI11 fills the WhatIfOptions texts during parsing. parseWhatIf
 * reads them afterwards, so it must run only after the parse.
 */
#include "cli/what_if_options.h"

namespace vestaro::tool {

void addWhatIfOptions(CLI::App& command, WhatIfOptions& options) {
    command.add_option("--equip", options.equip,
                       "What if: the hero at POSITION (0 to 3) wears ITEM in SLOT (weapon, shield, "
                       "armor, helmet, accessory), e.g. 0:weapon=13; repeatable")
        ->type_name("POSITION:SLOT=ITEM")
        ->allow_extra_args(false);
    command.add_option("--battler-set", options.battlerSets,
                       "What if: the hero at POSITION is drawn with battler set ID (0: its own), "
                       "e.g. 1=3; repeatable")
        ->type_name("POSITION=ID")
        ->allow_extra_args(false);
}

WhatIfChanges parseWhatIf(const WhatIfOptions& options) {
    WhatIfChanges changes;
    // Changes keep command-line order, and the first unreadable text throws, so no partial set is
    // returned.
    for (const std::string& text : options.equip) changes.equip.push_back(parseEquipChange(text));
    for (const std::string& text : options.battlerSets)
        changes.battlerSets.push_back(parseBattlerSetChange(text));
    return changes;
}

std::vector<std::string> whatIfWords(const WhatIfChanges& changes) {
    std::vector<std::string> words;
    for (const EquipChange& change : changes.equip)
        words.insert(words.end(), {"--equip", std::to_string(change.position) + ":" + change.slot + "=" +
                                                  std::to_string(change.item)});
    for (const BattlerSetChange& change : changes.battlerSets)
        words.insert(words.end(), {"--battler-set", std::to_string(change.position) + "=" +
                                                        std::to_string(change.battlerSet)});
    return words;
}

}  // namespace vestaro::tool
