/*
 * Builds the Markdown page of every finding code from the finding table. It writes an introduction
 * with a sample finding filled from the unknown-slot row's own templates, then one heading per
 * entry of parts and one section per code in table order. Running text is wrapped at 100
 * characters by appendParagraph, while indented blocks are appended directly so they keep their
 * layout. findingHeading is also what explain prints as a code's heading, so the terminal and the
 * page show the same line.
 */
#include "explain/findings_page.h"

#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "core/finding_list.h"
#include "core/finding_template.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

constexpr std::size_t pageWidth = 100;

// Characters, not bytes: a UTF-8 continuation byte starts no character.
std::size_t widthOf(std::string_view text) {
    // Example: "é" is the bytes C3 A9 and counts as 1, because A9 has the form 10xxxxxx.
    std::size_t width = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    return width;
}

// `text` as lines of at most pageWidth characters, broken between words, then an empty line
// unless `closed` is false (the lines of one section run on).
void appendParagraph(std::string& page, std::string_view text, bool closed = true) {
    std::size_t lineWidth = 0;
    while (!text.empty()) {
        // Words are split at single spaces; a word longer than pageWidth gets a line of its own
        // and is never broken.
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // Example: at lineWidth 95 a 5-character word needs 95 + 1 + 5 = 101 > 100, so it starts a
        // new line; the first word of a line never does.
        if (lineWidth > 0 && lineWidth + 1 + widthOf(word) > pageWidth) {
            page += '\n';
            lineWidth = 0;
        } else if (lineWidth > 0) {
            page += ' ';
            ++lineWidth;
        }
        page += word;
        lineWidth += widthOf(word);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    }
    page += closed ? "\n\n" : "\n";
}

std::string code(const FindingKind& kind) { return std::string(kind.code); }

// The codes --fix repairs, in table order, a run of three or more neighbouring rows as a range
// ("<first> to <last>").
std::string repairedCodes() {
    const auto kinds = findingKinds();
    std::vector<std::string> runs;
    for (std::size_t at = 0; at < kinds.size(); ++at) {
        if (kinds[at]->repair.empty()) continue;
        // The run extends while the next row also has a repair, and at then jumps to the run's
        // last row. Example: with repairs on rows A, B, C and E of rows A to E, the runs are "A to
        // C" and "E", joined as "A to C and E"; three runs would read "X, Y and Z".
        std::size_t last = at;
        while (last + 1 < kinds.size() && !kinds[last + 1]->repair.empty()) ++last;
        runs.push_back(code(*kinds[at]) + (last > at + 1   ? " to " + code(*kinds[last])
                                           : last == at + 1 ? ", " + code(*kinds[last])
                                                            : ""));
        at = last;
    }
    std::string text;
    for (std::size_t i = 0; i < runs.size(); ++i)
        text += (i == 0 ? "" : i + 1 == runs.size() ? " and " : ", ") + runs[i];
    return text;
}

// How `check` tells a finding of a row, as its text shows it, worded from the slot's row.
std::string exampleFinding() {
    const FindingKind& kind = codes::unknownSlot;
    const std::string cause =
        filledTemplate(kind.wording("slotLookalike"), {{"slot", "\"Helmet\""}, {"keyword", "\"HELMET\""}});
    const std::string fix = filledTemplate(kind.wording("writeTheKeyword"), {{"keyword", "HELMET"}});
    return "    " + std::string(ruleFilePath) + ":8:13: " + severityText(kind.severity) + " " + code(kind) + ": " +
           filledTemplate(kind.message, {{"cause", cause}}) +
           "\n"
           "      column C \"Slot\" of line 8:\n"
           "        Iron cap,29,Helmet,Iron Cap - drawn like the Steel Helm,8,...\n"
           "                    ^~~~~~\n"
           "      what to do: " +
           filledTemplate(kind.hint, {{"fix", fix}}) + "\n\n";
}

void appendIntroduction(std::string& page) {
    const std::string slot = code(codes::unknownSlot);
    // Joined with "\", \"" so that wrapping it in quotes below gives a JSON array of two strings.
    const std::string accepted = code(codes::duplicateRow) + "\", \"" + code(codes::ruleNeverPaints);
    page += "# What `vestaro check` finds\n\n";
    appendParagraph(page,
                    "Every finding of `vestaro check` has a code that never changes its meaning. Each is listed "
                    "here with an example and the fix. Findings are told by file, then line, then column; a row "
                    "finding names the spreadsheet column (letter and header title) and quotes the row with a "
                    "marker under the field:");
    // Appended raw: its four-space indent makes it a code block, which appendParagraph would
    // rewrap.
    page += exampleFinding();
    appendParagraph(page, "`vestaro explain " + slot +
                              "` prints a code's title, what it means and what to do, as its section here begins "
                              "and ends; `vestaro explain` alone lists every code.");
    appendParagraph(page,
                    "Severities: **error** (the plug-in loses a rule or a picture), **warning** (legal, but almost "
                    "always a mistake), **info** (worth knowing). The exit status is 1 when there is a finding at "
                    "or above the `--error-on` level (default `info`: any finding), 0 otherwise, 2 for a usage "
                    "error.");
    appendParagraph(page, "When one kind of finding repeats over many rows, the first " +
                              std::to_string(findingsPerKind) +
                              " are told one by one and the rest as one finding: \"and N more rows like this\" "
                              "(`moreRows` in the JSON).");
    appendParagraph(page,
                    "**Text from your files** (rule rows, header titles, names in `game.json`, file names and "
                    "folders) is shown as it is when it is valid UTF-8, in any language. A control character and "
                    "a byte that is not UTF-8 are shown escaped, so that they cannot disturb the terminal or the "
                    "report page: `\\t`, `\\r`, `\\n`, `\\0`, else `\\x1B` and the like (the byte in "
                    "hexadecimal). Every command, message, the JSON and the report page show them the same way.");
    appendParagraph(page, "**Accepting a finding.** `--ignore " + code(codes::duplicateRow) + "," +
                              code(codes::ruleNeverPaints) +
                              "` leaves those codes out of the report and the exit status; a game can keep the "
                              "list in `OndrelPlugins/vestaro-check.json`:");
    page += "    {\"ignore\": [\"" + accepted + "\"]}\n\n";
    appendParagraph(page,
                    "**JSON.** `vestaro check --json` prints one document described by "
                    "[`check.schema.json`](check.schema.json); its `schemaVersion` grows by one whenever a "
                    "member changes meaning or goes away.");
}

// A part of the page: the codes from `first` up to the next part's first.
struct Part {
    const FindingKind* first;
    std::string_view heading;
};

// Entries must follow the order findingKinds gives. findingsPage only moves to a part once it
// meets that part's first code, so an entry out of order stops every later heading.
constexpr std::array parts{
    Part{&codes::utf16, "The shape of the whole rule file"},
    Part{&codes::noRuleFile, "The rule file"},
    Part{&codes::tooFewFields, "One row"},
    Part{&codes::battlerSetMissing, "Battler sets and sheets"},
};

void appendPartIntroduction(std::string& page, const FindingKind& first) {
    // Only the first part, opened by codes::utf16, has an introduction.
    if (&first != &codes::utf16) return;
    appendParagraph(page,
                    "A spreadsheet that saves in another format spoils every row the same way. The shape is told "
                    "once, as the cause, with what to do in the spreadsheet; the rows it spoils are listed with "
                    "its code and not told again one by one.");
    appendParagraph(page,
                    "Every fix below ends the same way: save the file again as CSV with the settings of "
                    "[spreadsheets.md](spreadsheets.md). LibreOffice: Save As \"Text CSV\", \"Edit filter "
                    "settings\", character set Unicode (UTF-8), field delimiter `,`, string delimiter `\"`, "
                    "\"Quote all text cells\" unticked. Excel: Save As \"CSV UTF-8 (Comma delimited)\", with `,` "
                    "as Windows' list separator. Open it again with comma as the only separator and every column "
                    "as text, so that no id list is split. `vestaro check --fix` repairs " +
                        repairedCodes() + " itself, and says what it changed.");
}

void appendSection(std::string& page, const FindingKind& kind) {
    page += "### " + findingHeading(kind) + "\n";
    // The lines run on unclosed, so meaning, example and fix stay together; findingsPage adds the
    // blank line before the next heading or section.
    appendParagraph(page, kind.meaning, false);
    if (!kind.example.empty()) appendParagraph(page, "Example: " + std::string(kind.example), false);
    appendParagraph(page, "Fix: " + std::string(kind.fix), false);
}

}  // namespace

std::string findingHeading(const FindingKind& kind) {
    return code(kind) + " " + severityText(kind.severity) + ": " + std::string(kind.title);
}

// Spaces become '-'; letters, digits, '-', '_' and bytes from 0x80 up are kept and passed through
// tolower; anything else is dropped. Example: "AB1 error: Some title" gives
// "ab1-error-some-title".
std::string findingAnchor(const FindingKind& kind) {
    std::string anchor;
    for (const char c : findingHeading(kind)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ') anchor += '-';
        else if (std::isalnum(u) != 0 || c == '-' || c == '_' || u >= 0x80) anchor += static_cast<char>(std::tolower(u));
    }
    return anchor;
}

std::string findingsPage() {
    std::string page;
    appendIntroduction(page);
    std::size_t part = 0;
    for (const FindingKind* kind : findingKinds()) {
        // A kind that opens a part gets its "##" heading, after an extra newline unless it is the
        // first part. Every other kind gets a single newline, which after the run-on section
        // before it makes the blank line between sections.
        if (part < parts.size() && kind == parts[part].first) {
            if (part > 0) page += "\n";
            page += "## " + std::string(parts[part].heading) + "\n\n";
            appendPartIntroduction(page, *kind);
            ++part;
        } else {
            page += "\n";
        }
        appendSection(page, *kind);
    }
    return page;
}

}  // namespace vestaro::tool
