/*
 * Implements the preview subcommand. registerPreviewCommand binds the options, and runPreview
 * checks them, builds a ReportRequest, and then either writes one report or hands the request to
 * the watch loop. Option text is parsed before any folder is touched, so a bad --events or what-if
 * value is a usage error with nothing read. Each path keeps both its resolved form and the text
 * the user gave, and messages use the latter.
 */
#include "preview/preview_command.h"

#include <iostream>
#include <memory>

#include "core/command_line.h"
#include "core/game_folder.h"
#include "preview/pose_grid.h"
#include "preview/browser_opener.h"
#include "preview/report_watch.h"
#include "preview/report_writer.h"
#include "core/rule_file_look.h"
#include "rules/rule_loader.h"
#include "core/tool_paths.h"
#include "utf8_path.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

fs::path modulePath(const PreviewOptions& options) {
    // An explicit --module is made absolute against the current directory, without checking here
    // that it exists.
    if (!options.module.empty()) return fs::absolute(common::utf8Path(options.module));
    const std::vector<fs::path> candidates = moduleCandidates();
    fs::path found = firstExisting(candidates);
    // With no --module, the first existing candidate wins; if none exists, the message lists every
    // place that was tried.
    if (found.empty())
        throw ToolError("no vestaro module found (looked at " + listed(candidates) +
                        "); build the vestaro_module target or pass --module PATH");
    return found;
}

}  // namespace

int runPreview(const PreviewOptions& options) {
    // An empty --out is refused before anything else, since it names no report folder.
    if (options.outDir.empty())
        return usageError("--out: the folder name is empty; name a folder, or leave the option "
                          "out for vestaro-preview");
    ReportRequest request;
    try {
        request.events = parseEventList(options.events);
    } catch (const EventListError& error) {
        return usageError("--events: " + std::string(error.what()));
    }
    try {
        request.whatIf = parseWhatIf(options.whatIf);
    } catch (const WhatIfError& error) {
        return usageError(error.what());
    }
    try {
        // Paths the caller gave are relative to the caller's directory, not the game folder.
        request.gameDir = {resolveGameFolder(options.gameDir, "preview"), options.gameDir};
        // The reading line goes out before the module is looked up. It shows the rule file to be
        // read: --rules as given, or else the game's default path.
        std::cout << readingLine(request.gameDir.path,
                                 options.rules.empty() ? std::string(ruleFilePath) : options.rules)
                  << "\n" << std::flush;
        request.moduleFile = modulePath(options);
        request.outDir = {fs::absolute(common::utf8Path(options.outDir)), options.outDir};
        // An empty path here means no what-if rule file, so the game's own rule file is read.
        request.rulesFile = {options.rules.empty() ? fs::path() : givenRulePath(options.rules), options.rules};
        request.scale = options.scale;
        request.wardrobeOnly = options.wardrobe;

        if (options.watch) {
            // A --rules file that cannot be read stops the watch before it starts; each report
            // reads the file again.
            if (!options.rules.empty()) readGivenRuleFile(request.rulesFile.path, request.rulesFile.shown);
            return watchReport(request, options.open, std::cout, std::cerr);
        }
        const WrittenReport written = writeReport(request, std::cout);
        printReportPath(written, request, std::cout);
        if (options.open) {
            // The report is written; a browser that does not start is told, not a failure.
            if (const std::string problem = openInBrowser(written.page); !problem.empty())
                sayError("--open: " + problem + "; open " + shownPath(written.page) + " by hand");
        }
        return exitSuccess;
    } catch (const RequestError& error) {
        return usageError(error.what());
    } catch (const std::exception& error) {
        // A game folder, module or output folder that cannot be used: the preview is not done.
        sayError(failureText(error));
        return exitUsage;
    }
}

Command registerPreviewCommand(CLI::App& app) {
    // The options live behind a shared pointer: CLI11 writes into their fields when it parses, and
    // the returned callback keeps them alive until the command runs.
    auto options = std::make_shared<PreviewOptions>();
    CLI::App* command = app.add_subcommand(
        "preview", "Load the plug-in over a game folder as the host would, run events, and write a "
                   "report folder: index.html with each party member's layers, findings and "
                   "animated poses, one picture per member, wardrobe.html with every rule on "
                   "every body it names, and dressing-room.html to put any gear on any body");
    addGameDirOption(*command, options->gameDir);
    command->add_option("--out", options->outDir,
                        "The report folder; it is replaced whole, so give it a folder of its own")
        ->capture_default_str();
    command->add_option("--events", options->events,
                        "Comma-separated events after onInitFinished: frame:<scene code>, "
                        "comment:<command>")
        ->capture_default_str();
    // --scale accepts only whole numbers from minScale to maxScale, that is 1 to 8.
    command->add_option("--scale", options->scale,
                        "Enlarge each member's picture for scripts N times (1 to 8)")
        ->check(wholeNumberFrom(minScale, maxScale))
        ->capture_default_str();
    command->add_option("--module", options->module,
                        std::string("The plug-in module; default: ") + moduleFileName +
                            " beside the tool");
    command->add_option("--rules", options->rules,
                        "What if: preview this rule file instead of the game's "
                        "OndrelPlugins\\Vestaro.csv");
    addWhatIfOptions(*command, options->whatIf);
    command->add_flag("--open", options->open, "Open the report in the default browser");
    command->add_flag("--wardrobe", options->wardrobe,
                      "Write the wardrobe page and the dressing room alone: every rule on every "
                      "body it names, without painting the party");
    command->add_flag("--watch", options->watch,
                      "Write the report again whenever game.json, the rule file or a sheet "
                      "changes, until Ctrl-C");
    return Command{command, [options] { return runPreview(*options); }};
}

}  // namespace vestaro::tool
