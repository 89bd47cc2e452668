// `vestaro explain [CODE]`: what a finding of `vestaro check` means and what to do about it, from the
// finding table, and where its section is in check-findings.md; without a code, every code with its
// title.
#pragma once

#include <ostream>
#include <string>

#include "cli/command.h"

namespace vestaro::tool {

struct ExplainOptions {
    std::string code;  // in any letter case; empty: list the codes
    std::string findingsPageFile;  // not empty: write docs/check-findings.md's text there instead
};

// Writes to `out`; a code that does not exist is told on standard error (exit status 2).
int runExplain(const ExplainOptions& options, std::ostream& out);

Command registerExplainCommand(CLI::App& app);

}  // namespace vestaro::tool
