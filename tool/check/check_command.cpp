/*
 * Implements the `check` subcommand. `registerCheckCommand` declares its options into a shared
 * `CheckOptions` that `runCheck` later reads. `runCheck` resolves the game folder, builds an
 * `AnalysisRequest`, and prints one reading line. With `--fix`, it first repairs the rule file and
 * decides which bytes the check sees. It then analyses through a text or JSON writer and turns the
 * findings into the exit status. `repairRuleFile` and its two printing helpers report what a
 * repair changed and which rows it left alone.
 */
#include "check/check_command.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "check/check_output.h"
#include "check/repair_writer.h"
#include "check/rule_file_repair.h"
#include "core/check_settings.h"
#include "core/file_shape.h"
#include "core/finding_codes.h"
#include "core/game_analysis.h"
#include "core/game_folder.h"
#include "core/rule_file_look.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "printable_text.h"
#include "host/host_path.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// Maps the `--error-on` word to a Severity. Any other text becomes a ToolError that names the
// three accepted words.
Severity errorLevel(const std::string& text) {
    if (text == "info") return Severity::info;
    if (text == "warning") return Severity::warning;
    if (text == "error") return Severity::error;
    throw ToolError("--error-on: \"" + text + "\" is not a level; use info, warning or error");
}

// With "auto", colour is used only when standard output is a terminal, NO_COLOR is unset or empty,
// and TERM is not "dumb". Any word other than auto, always or never is a ToolError.
bool colourWanted(const std::string& when) {
    if (when == "always") return true;
    if (when == "never") return false;
    if (when != "auto") throw ToolError("--color: \"" + when + "\" is not auto, always or never");
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) != 0 && (noColour == nullptr || *noColour == '\0') &&
           !(term != nullptr && std::string(term) == "dumb");
}

// The lines of one group after the first ones shown.
void tellMore(std::ostream& out, std::int64_t count, std::size_t shown, std::string_view what) {
    // Prints nothing when every line was shown. With a count of 12 and 5 shown, it prints "and 7
    // more" followed by `what`.
    if (count > static_cast<std::int64_t>(shown)) out << "  and " << count - static_cast<std::int64_t>(shown) << " more " << what << "\n";
}

// Goes through the repair's causes in order. Each cause's repair text and code are followed by the
// sample changes of every group tied to that cause, with before and after made printable.
void tellChanges(const Repair& repair, std::ostream& out) {
    for (const FindingKind* cause : repair.causes) {
        out << "  " << cause->repair << " (" << cause->code << ")\n";
        for (const CauseChanges& changes : repair.changes) {
            if (changes.cause != cause) continue;
            for (const RowChange& change : changes.first)
                out << "    line " << change.line << ": " << common::printable(change.before) << "\n"
                    << "        -> " << common::printable(change.after) << "\n";
            tellMore(out, changes.count, changes.first.size(), "lines changed so");
        }
    }
}

// Prints each group's sample rows with its reason and the readings it was matched against. Then it
// prints how many more rows that group left.
void tellLeft(const Repair& repair, std::ostream& out) {
    for (const LeftRows& rows : repair.left) {
        for (const LeftRow& row : rows.first) {
            out << "  line " << row.line << " left as it is: " << row.why << "\n    "
                << common::printable(row.text) << "\n";
            for (const auto& [reading, line] : row.readings)
                out << "      " << reading << ": " << common::printable(line) << "\n";
        }
        tellMore(out, rows.count, rows.first.size(), "rows left as they are for that reason");
    }
}

// --fix: repairs the rule file `read` from `file` in place when a spreadsheet spoiled it
// mechanically, from the shape recognised when it was read, and tells what it did on `out`; returns
// whether it wrote the file. A rule file that is missing or unreadable is left to the check to tell.
bool repairRuleFile(const fs::path& file, const RuleFileRead& read, const std::string& shown, std::ostream& out) {
    // A missing or unreadable file produces neither output nor a write. The later check reports
    // it.
    if (!read.found || read.trouble) return false;
    const std::string_view bytes = read.bytes;
    const Repair repair = repairRuleFile(bytes, read.shape);
    // A refused repair writes nothing, but the rows it left are still listed below.
    if (!repair.refused.empty()) {
        out << "--fix: " << shown << " left as it was, not repaired: " << repair.refused << "\n";
    } else if (repair.causes.empty()) {
        out << "--fix: " << shown << " left as it was: "
            << (read.shape.shape == FileShape::workbook
                    ? "it is a workbook, which only the spreadsheet can save as CSV (" +
                          std::string(codes::workbook.code) + ")"
                    : "nothing in it is for vestaro to repair")
            << "\n";
    } else {
        // The original file is kept as a backup. The backup's shown path is printed so the user
        // can find it.
        const ShownPath backup = replaceWithRepair({file, shown}, bytes, repair.text);
        out << "--fix: " << shown << " repaired, the original kept as " << common::printable(backup.shown) << ":\n";
        tellChanges(repair, out);
    }
    // Left rows are reported in all three branches, whether the file was refused, untouched or
    // written.
    tellLeft(repair, out);
    out << "\n";
    // True exactly when there were causes, which is when the file was rewritten.
    return !repair.causes.empty();
}

}  // namespace

int runCheck(const CheckOptions& options) {
    // A usage mistake, or a game folder, game.json or rule file that cannot be read: the check
    // cannot run.
    return runTellingFailure([&] {
        const fs::path gameDir = resolveGameFolder(options.gameDir, "check");
        // By default the rule file path is relative to the game folder.
        AnalysisRequest request{gameDir, std::string(ruleFilePath)};
        WhatIfChanges whatIf = parseWhatIf(options.whatIf);
        request.equip = std::move(whatIf.equip);
        request.battlerSets = std::move(whatIf.battlerSets);
        // A rule file the caller names is relative to the caller's folder, not the game folder.
        if (!options.rules.empty()) {
            // The given file is read now. `ruleFile` becomes the name as the user typed it, for
            // use in messages.
            request.givenRules = readGivenRuleFile(givenRulePath(options.rules), options.rules);
            request.ruleFile = options.rules;
        }

        // `errorOn` and `color` are read before anything is printed, so a bad value fails before
        // the reading line.
        const Severity failAt = errorLevel(options.errorOn);
        // JSON output is never coloured. `colourWanted` is then not called, so the `--color` value
        // is not examined.
        const bool colour = !options.json && colourWanted(options.color);
        request.ignoredCodes = ignoredCodes(options.ignore, gameDir);

        // First, in one line: what this run reads. Standard output holds one JSON object alone
        // when JSON is asked for, so the line goes to standard error then.
        std::ostream& say = options.json ? std::cerr : std::cout;
        say << readingLine(gameDir, request.ruleFile) << "\n" << std::flush;
        if (options.fix) {
            const fs::path file =
                options.rules.empty() ? gameDir / nativePath(ruleFilePath) : givenRulePath(options.rules);
            // A rule file already read for `--rules` is reused instead of being read a second
            // time.
            RuleFileRead read = request.givenRules ? std::move(*request.givenRules) : readRuleFile(file);
            // What is checked is the file as it now is: as it was read, unless the repair wrote it.
            if (!repairRuleFile(file, read, request.ruleFile, say)) request.givenRules = std::move(read);
            else if (!options.rules.empty()) request.givenRules = readGivenRuleFile(file, options.rules);
            else request.givenRules.reset();
        }

        const std::unique_ptr<CheckWriter> writer =
            options.json ? makeJsonWriter(std::cout) : makeTextWriter(std::cout, colour);
        const std::unique_ptr<GameAnalysis> analysis =
            analyseGameFolder(std::move(request), writer.get());

        // The run fails when any finding, after the ignored codes, is at or above the `--error-on`
        // level. With the default level, info, any finding fails it.
        const int status = analysis->findings.anyAtLeast(failAt) ? exitFailure : exitSuccess;
        // The writer receives the status as well, so the report and the exit status agree.
        writer->finish(*analysis, analysis->findings.sorted(), status);
        std::cout << std::flush;
        return status;
    });
}

Command registerCheckCommand(CLI::App& app) {
    // The options live in a shared_ptr. CLI11 writes into its fields when it parses, and the
    // returned callback reads them later, after this function has returned.
    auto options = std::make_shared<CheckOptions>();
    CLI::App* command = app.add_subcommand(
        "check", "Explain every row of the rule file, the rules in the order the plug-in walks "
                 "them, each party member's layers, and every sheet problem");
    addGameDirOption(*command, options->gameDir);
    command->add_option("--rules", options->rules,
                        "Check this rule file instead of the game's OndrelPlugins\\Vestaro.csv");
    command->add_flag("--json", options->json,
                      "Print one JSON document (described by " + documentPath("check.schema.json") +
                          ") instead of text");
    command->add_option("--ignore", options->ignore,
                        "Accept findings of these codes (e.g. " + std::string(codes::duplicateRow.code) + "," +
                            std::string(codes::ruleNeverPaints.code) + "): they are not printed and "
                        "do not set the exit status; a game can list them in " +
                            std::string(checkSettingsPath))
        ->delimiter(',');
    command->add_flag("--fix", options->fix,
                      "First repair what a spreadsheet did to the rule file (encoding, line ends, "
                      "separators, quotes, id lists split across cells, a last line without a line "
                      "break), keeping the original as "
                      "Vestaro.csv.bak, and say what changed; then check it");
    command->add_option("--error-on", options->errorOn,
                        "The least severity that makes the exit status 1: info (any finding, the "
                        "default), warning or error");
    command->add_option("--color", options->color,
                        "Colour the text report: auto (on a terminal, unless NO_COLOR is set), "
                        "always or never");
    addWhatIfOptions(*command, options->whatIf);
    // The callback captures the shared options, so it sees the values that CLI11 parsed into them.
    return Command{command, [options] { return runCheck(*options); }};
}

}  // namespace vestaro::tool
