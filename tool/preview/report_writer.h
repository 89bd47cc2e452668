// One run of `vestaro preview`: analyses the game as `check` does, paints the party with the
// plug-in module (with every layer, and with the hero's own battler set only), and writes the
// report folder from the two.
#pragma once

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "preview/event_list.h"
#include "core/what_if.h"

namespace vestaro::tool {

struct ReportRequest {
    std::filesystem::path gameDir;      // absolute
    std::string shownGameDir;           // as the caller wrote it, or gameDir when none was given
    std::filesystem::path moduleFile;   // absolute
    std::filesystem::path outDir;       // absolute
    std::string shownOutDir;            // as the caller wrote it
    std::filesystem::path rulesFile;    // absolute; empty: the game's own rule file
    std::string shownRulesFile;         // as the caller wrote it
    std::vector<Event> events;
    std::vector<EquipChange> equip;
    std::vector<BattlerSetChange> battlerSets;
    std::int32_t scale = 1;             // of the per-hero pictures for scripts
};

// An option that does not fit the game (a what-if change of an empty position): the run cannot
// start, which is a usage error.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rule file the run reads: --rules, or the game's own.
std::filesystem::path rulesPathOf(const ReportRequest& request);

// Writes the report and prints each party member's layers and pictures to `out`. Gives the
// absolute path of the report's index.html. Throws RequestError or ToolError (and the stand-in
// host's errors) with nothing written.
std::filesystem::path writeReport(const ReportRequest& request, std::ostream& out);

// Prints where the report is, as the last lines of a run: the page to open.
void printReportPath(const std::filesystem::path& index, std::ostream& out);

}  // namespace vestaro::tool
