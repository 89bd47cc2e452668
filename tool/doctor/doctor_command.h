// `vestaro doctor [GAME_DIR] [--json]`: whether a game will run the plug-in. Reads the game
// programs' and DLLs' PE headers (on any system) and says in a few lines: 32- or 64-bit, whether
// OndrelPlugins\vestaro.dll matches (else which package's to take), whether the process will have
// the host table, whether the rule file and the sheet folder are there, and check's counts. Exit
// status 0 when all is well, 1 when something needs doing, 2 for a game folder that is no folder.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/command.h"
#include "doctor/game_checkup.h"

namespace vestaro::tool {

struct DoctorOptions {
    std::string gameDir;  // empty: the current folder
    bool json = false;
};

// One line of the verdict.
struct DoctorLine {
    std::string topic;  // "program", "plugin", "hostTable", "ruleFile", "sheetFolder", "check"
    bool ok = false;
    std::string text;
};

// The verdict on an inspected game, in the order it is told; `checkCommand` is what to type to see
// the check's findings.
std::vector<DoctorLine> diagnose(const GameCheckup& inspection, const std::string& checkCommand);

int runDoctor(const DoctorOptions& options, std::ostream& out);

Command registerDoctorCommand(CLI::App& app);

}  // namespace vestaro::tool
