// `vestaro preview [GAME_DIR] [--out DIR] [--events LIST] [--scale N] [--module PATH]`: loads the
// plug-in module over a game folder as a host would, runs the events, and writes each party
// member's 64 pose images as a picture.
#pragma once

#include <cstdint>
#include <string>

#include "command.h"

namespace vestaro::tool {

struct PreviewOptions {
    std::string gameDir;  // empty: the current folder
    std::string outDir = "vestaro-preview";
    std::string events = "frame:2";
    std::int32_t scale = 1;
    std::string module;   // empty: the module beside the tool, or in its installation
};

// Runs a preview; gives the exit status. Messages go to standard error, the report to standard
// output.
int runPreview(const PreviewOptions& options);

Command registerPreviewCommand(CLI::App& app);

}  // namespace vestaro::tool
