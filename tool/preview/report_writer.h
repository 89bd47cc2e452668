// One run of `vestaro preview`: analyses the game as `check` does, paints the party with the
// plug-in module (with every layer, and with the hero's own battler set only), and writes the
// report folder from the two.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/finding_list.h"
#include "core/shown_path.h"
#include "core/what_if.h"
#include "core/what_if_options.h"
#include "preview/dressing_room_model.h"
#include "preview/event_list.h"
#include "preview/report_model.h"
#include "preview/wardrobe_model.h"

namespace vestaro::tool {

struct ReportRequest {
    // Absolute, each shown as the caller wrote it.
    ShownPath gameDir;                  // shown empty when the caller named none
    ShownPath outDir;
    ShownPath rulesFile;                // empty: the game's own rule file
    std::filesystem::path moduleFile;   // absolute
    std::vector<Event> events;
    WhatIfChanges whatIf;
    std::int32_t scale = 1;             // of the per-hero pictures for scripts
    bool wardrobeOnly = false;          // the wardrobe page alone, without the party's report
    bool watching = false;              // written by --watch: the pages reload themselves
};

// The pages of a written report, kept so that --watch can write them again over the same pictures.
struct ReportPages {
    std::optional<Report> report;  // none when the wardrobe was written alone
    WardrobePage wardrobe;
    DressingRoomPage dressingRoom;
};

struct WrittenReport {
    std::filesystem::path page;  // absolute: the page to open
    ReportPages pages;
    FindingCounts counts;        // of the analysis the pages were written from
};

// An option that does not fit the game (a what-if change of an empty position): the run cannot
// start, which is a usage error.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rule file the run reads: --rules, or the game's own.
std::filesystem::path rulesPathOf(const ReportRequest& request);

// Writes the report (its index.html, the wardrobe page and the dressing room, or the last two alone) and prints
// each party member's layers and pictures, or each body's cells, to `out`. Throws RequestError
// or ToolError (and the stand-in host's errors) with nothing written.
WrittenReport writeReport(const ReportRequest& request, std::ostream& out);

// Writes the pages of the report in place again over its own pictures, through the report
// folder's swap, with the reason the last rebuild failed as a banner (empty: none) and reloading
// themselves while `watching`. Throws ToolError when it cannot.
void rewritePages(const ReportRequest& request, ReportPages& pages, const std::string& failure, bool watching);

// Prints where the report is, then the run's last line: how many errors and warnings the analysis
// found, naming `vestaro check` when there are any.
void printReportPath(const WrittenReport& written, const ReportRequest& request, std::ostream& out);

}  // namespace vestaro::tool
