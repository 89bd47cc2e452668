// `vestaro preview [GAME_DIR] [--out DIR] [--events LIST] [--scale N] [--module PATH] [--rules FILE]
// [--equip POSITION:SLOT=ITEM]... [--battler-set POSITION=ID]... [--open] [--watch]`: loads the
// plug-in module over a game folder as a host would, runs the events, and writes a report folder:
// index.html with every party member's layers, findings and animated poses, and one picture per
// member.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/what_if_options.h"

namespace vestaro::tool {

struct PreviewOptions {
    std::string gameDir;  // empty: the current folder
    std::string outDir = "vestaro-preview";
    std::string events = "frame:2";
    std::int32_t scale = 1;
    std::string module;   // empty: the module beside the tool, or in its installation
    std::string rules;    // empty: the game's own rule file
    WhatIfOptions whatIf;
    bool open = false;
    bool watch = false;
    bool wardrobe = false;  // the wardrobe page alone
};

// Runs a preview; gives the exit status. Messages go to standard error, the report to standard
// output.
int runPreview(const PreviewOptions& options);

Command registerPreviewCommand(CLI::App& app);

}  // namespace vestaro::tool
