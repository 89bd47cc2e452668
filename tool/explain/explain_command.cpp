/*
 * Prints, for the explain subcommand, either the list of finding codes or one code's heading,
 * meaning and fix, taken from the finding table, with Markdown turned into terminal text. With
 * --findings-page it writes the whole Markdown page to a file instead. registerExplainCommand
 * binds the options to CLI11 and returns a callback that runs runExplain on standard output.
 */
#include "explain/explain_command.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>

#include "core/finding_codes.h"
#include "core/tool_as_typed.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "explain/findings_page.h"
#include "printable_text.h"

namespace vestaro::tool {
namespace {

constexpr std::string_view findingsPageName = "check-findings.md";

// Only ASCII letters are raised, so a code typed in any letter case finds its table entry.
std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The page's Markdown as plain text for a terminal: a link to one of the tool's pages becomes that
// page's path beside the tool, and code quotes lose their backticks.
std::string plainText(std::string_view markdown) {
    std::string text;
    // A link is taken only when a '[' is followed somewhere by "](" and then ')'; otherwise the
    // '[' is copied as it is. Example: "[spreadsheets.md](spreadsheets.md)" becomes
    // documentPath("spreadsheets.md"), and "[guide](a.md)" becomes "guide (" +
    // documentPath("a.md") + ")". Backticks outside links are dropped.
    for (std::size_t at = 0; at < markdown.size(); ++at) {
        const std::size_t close = markdown[at] == '[' ? markdown.find("](", at) : std::string_view::npos;
        const std::size_t end = close == std::string_view::npos ? close : markdown.find(')', close);
        if (end != std::string_view::npos) {
            const std::string_view label = markdown.substr(at + 1, close - at - 1);
            const std::string_view target = markdown.substr(close + 2, end - close - 2);
            text += label == target ? documentPath(target) : std::string(label) + " (" + documentPath(target) + ")";
            // Resumes after the ')' so the link's text is not copied a second time.
            at = end;
        } else if (markdown[at] != '`') {
            text += markdown[at];
        }
    }
    return text;
}

void listCodes(std::ostream& out) {
    // The severity is left-aligned and padded to 9 characters so the titles line up in one column.
    for (const FindingKind* kind : findingKinds())
        out << kind->code << "  " << std::left << std::setw(9) << severityText(kind->severity)
            << kind->title << "\n";
    out << "\nWhat a code means and what to do: " << typedCommand({"explain", "CODE"}) << ", such as "
        << typedCommand({"explain", std::string(codes::unknownSlot.code)}) << "\n"
        << "Every code with examples: " << documentPath(findingsPageName) << "\n";
}

void explainCode(const FindingKind& kind, std::ostream& out) {
    out << findingHeading(kind) << "\n\n"
        << "What it means: " << plainText(kind.meaning) << "\n"
        << "What to do: " << plainText(kind.fix) << "\n\n"
        << "Examples: " << documentPath(findingsPageName) << ", section \"" << findingHeading(kind) << "\"\n";
}

// Writes the page beside `file` first and renames it over, so that a failed run leaves the old page.
int writeFindingsPage(const std::filesystem::path& file) {
    std::filesystem::path draft = file;
    draft += ".new";
    std::ofstream stream(draft, std::ios::binary);
    stream << findingsPage();
    stream.close();
    std::error_code error;
    // The comma operator runs rename only when the stream is still good after closing, which also
    // catches a failed write or close; rename's error then decides. On any failure the draft is
    // removed and the run ends with exitUsage.
    if (!stream || (std::filesystem::rename(draft, file, error), error)) {
        std::filesystem::remove(draft, error);
        sayError("explain: cannot write " + common::printable(file.string()) +
                 "; give a file in a folder you can write to");
        return exitUsage;
    }
    return exitSuccess;
}

}  // namespace

int runExplain(const ExplainOptions& options, std::ostream& out) {
    // The page option takes precedence over a code given with it.
    if (!options.findingsPageFile.empty()) return writeFindingsPage(options.findingsPageFile);
    if (options.code.empty()) {
        listCodes(out);
    } else if (const FindingKind* kind = findingKind(upperCase(options.code))) {
        explainCode(*kind, out);
    } else {
        sayError("explain: \"" + common::printable(options.code) +
                 "\" is not a finding code; " + typedCommand({"explain"}) + " alone lists them all");
        return exitUsage;
    }
    out << std::flush;
    return exitSuccess;
}

Command registerExplainCommand(CLI::App& app) {
    // Shared between CLI11, which fills it while parsing, and the returned callback, which keeps
    // it alive until runExplain reads it.
    auto options = std::make_shared<ExplainOptions>();
    CLI::App* command =
        app.add_subcommand("explain",
                           "Say what a finding code of check means and what to do about it, and where its "
                           "section with examples is in " +
                               documentPath(findingsPageName) + "; without a code, list every code");
    command->add_option(
        "CODE", options->code,
        "A finding code, such as " + std::string(codes::unknownSlot.code) + " (any letter case)");
    // For the build (target findings_page) and its test, not for users: hidden from the help.
    command
        ->add_option("--findings-page", options->findingsPageFile,
                     "Write the page of every finding code, docs/check-findings.md, to this file")
        ->group("");
    return Command{command, [options] { return runExplain(*options, std::cout); }};
}

}  // namespace vestaro::tool
