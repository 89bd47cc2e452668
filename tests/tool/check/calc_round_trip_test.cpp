// Rule files as LibreOffice Calc leaves them, as `vestaro check` tells them and `vestaro preview`
// paints them. tests/data/calc holds what Calc wrote (calc-round-trips.sh beside this file makes
// it), so every case runs where Calc is absent; where Calc is installed the script runs again and
// must write the same bytes, so the fixtures stay what Calc really writes.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/finding_codes.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = VESTARO_SOURCE_DIR;
const fs::path demo = sourceDir / "examples" / "demo";
const fs::path fixtures = fs::path(VESTARO_TEST_DATA_DIR) / "calc";

using fake::contentOf;

// What `vestaro check` says of a rule file in the demo game: each finding's code with the rows it
// stands for (a folded run counts all of its rows), and how many rows it counts in the file.
struct CheckVerdict {
    std::map<std::string, int> findings;
    int rowCount = -1;
    friend bool operator==(const CheckVerdict&, const CheckVerdict&) = default;
    friend std::ostream& operator<<(std::ostream& out, const CheckVerdict& verdict) {
        out << verdict.rowCount << " rows;";
        for (const auto& [code, rows] : verdict.findings) out << ' ' << code << " x" << rows;
        return out;
    }
};

CheckVerdict checkVerdict(const fs::path& ruleFile) {
    fake::TempGameFolder folder;
    const ToolRun run = runTool(folder.path(), {"check", demo.string(), "--rules", ruleFile.string(), "--json"});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    CheckVerdict verdict;
    const nlohmann::json document = nlohmann::json::parse(run.out, nullptr, false);
    if (document.is_discarded()) {
        ADD_FAILURE() << "check --json printed no JSON: " << run.out;
        return verdict;
    }
    verdict.rowCount = document.value("rowCount", -1);
    for (const nlohmann::json& finding : document["findings"])
        verdict.findings[finding["code"].get<std::string>()] += 1 + finding.value("moreRows", 0);
    return verdict;
}

// The party's pictures `vestaro preview` paints in the demo game with this rule file, by name.
std::map<std::string, std::string> previewPictures(const fs::path& ruleFile) {
    fake::TempGameFolder folder;
    const ToolRun run =
        runTool(folder.path(), {"preview", demo.string(), "--rules", ruleFile.string(), "--out", "report"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::map<std::string, std::string> pictures;
    if (fs::is_directory(folder.path() / "report"))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path() / "report"))
            if (entry.path().extension() == ".png")
                pictures[entry.path().filename().string()] = contentOf(entry.path());
    return pictures;
}

std::pair<const std::string, int> rows(const FindingKind& kind, int count) { return {std::string(kind.code), count}; }

// One way Calc leaves a rule file, and what the tool makes of it.
struct RoundTrip {
    const char* source;  // "demo": the demo's rule file; "init": the one `vestaro init` writes
    const char* name;    // tests/data/calc/<source>/<name>.csv
    const FindingKind* cause;  // the one finding that names what Calc did; null: nothing to name
    CheckVerdict check;        // every finding, the cause's and the source's own
    bool paintsAsOriginal;     // preview's pictures are the original's, byte for byte
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& trip) {
    return out << trip.source << '/' << trip.name;
}

fs::path originalOf(const std::string& source) {
    return source == "demo" ? demo / "OndrelPlugins" / "Vestaro.csv" : fixtures / "init" / "original.csv";
}

bool isWorkbook(const std::string& name) { return name == "xlsx" || name == "ods"; }

// The codes that name what a spreadsheet did to the file, rather than a row's own mistake.
bool isRootCause(const std::string& code) {
    for (const FindingKind* kind : {&codes::utf16, &codes::crOnlyLineEnds, &codes::tabSeparated,
                                    &codes::semicolonSeparated, &codes::everyCellQuoted,
                                    &codes::quotedCommaInText, &codes::workbook, &codes::splitLists})
        if (kind->code == code) return true;
    return false;
}

// The demo's rule file has one deliberate mistake of its own (slot "Helmet" on line 8) and init's
// example row is dropped until its slot is a keyword: one V102 each, told as long as the rows are
// read at all. Everything past those is what Calc did, told by one cause.
const RoundTrip roundTrips[] = {
    // The quotes around 1;4 are dropped; the plug-in reads it the same.
    {"demo", "default-save", nullptr, {{rows(codes::unknownSlot, 1)}, 16}, true},
    // The unquoted lists split: one cause, and the demo's own mistake in the row as it was meant.
    {"demo", "second-round-trip", &codes::splitLists,
     {{rows(codes::splitLists, 1), rows(codes::unknownSlot, 1)}, 16}, false},
    {"demo", "semicolon", &codes::semicolonSeparated, {{rows(codes::semicolonSeparated, 1)}, 16}, false},
    {"demo", "tab", &codes::tabSeparated, {{rows(codes::tabSeparated, 1)}, 16}, false},
    {"demo", "utf16", &codes::utf16, {{rows(codes::utf16, 1)}, 16}, false},
    // UTF-16 with ';' between fields: the encoding is told, and --fix undoes both in one run.
    {"demo", "semicolon-utf16", &codes::utf16, {{rows(codes::utf16, 1)}, 16}, false},
    // Text quoted, numbers bare.
    {"demo", "quote-all", &codes::everyCellQuoted, {{rows(codes::everyCellQuoted, 1)}, 16}, false},
    {"demo", "bom", nullptr, {{rows(codes::unknownSlot, 1)}, 16}, true},
    // Workbooks under the rule file's name: their bytes counted as lines, but told as workbooks.
    {"demo", "xlsx", &codes::workbook, {{rows(codes::workbook, 1)}, 8}, false},
    {"demo", "ods", &codes::workbook, {{rows(codes::workbook, 1)}, 75}, false},
    // Opened as docs/spreadsheets.md says (comma alone, columns as text), once and twice: the
    // quotes are gone but nothing splits.
    {"demo", "docs-settings", nullptr, {{rows(codes::unknownSlot, 1)}, 16}, true},
    {"demo", "docs-settings-twice", nullptr, {{rows(codes::unknownSlot, 1)}, 16}, true},

    // init writes its example row's list in quotes: the first save drops them, the second open
    // splits it. The row paints nothing either way, so every picture stays the original's.
    {"init", "original", nullptr, {{rows(codes::unknownSlot, 1)}, 1}, true},
    {"init", "default-save", nullptr, {{rows(codes::unknownSlot, 1)}, 1}, true},
    {"init", "second-round-trip", &codes::splitLists,
     {{rows(codes::splitLists, 1), rows(codes::unknownSlot, 1)}, 1}, true},
    {"init", "semicolon", &codes::semicolonSeparated, {{rows(codes::semicolonSeparated, 1)}, 1}, true},
    {"init", "tab", &codes::tabSeparated, {{rows(codes::tabSeparated, 1)}, 1}, true},
    {"init", "utf16", &codes::utf16, {{rows(codes::utf16, 1)}, 1}, true},
    {"init", "semicolon-utf16", &codes::utf16, {{rows(codes::utf16, 1)}, 1}, true},
    {"init", "quote-all", &codes::everyCellQuoted, {{rows(codes::everyCellQuoted, 1)}, 1}, true},
    {"init", "bom", nullptr, {{rows(codes::unknownSlot, 1)}, 1}, true},
    {"init", "xlsx", &codes::workbook, {{rows(codes::workbook, 1)}, 9}, true},
    {"init", "ods", &codes::workbook, {{rows(codes::workbook, 1)}, 32}, true},
    {"init", "docs-settings", nullptr, {{rows(codes::unknownSlot, 1)}, 1}, true},
    {"init", "docs-settings-twice", nullptr, {{rows(codes::unknownSlot, 1)}, 1}, true},
};

class CalcRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CalcRoundTrip, CheckNamesOneCauseAndPreviewPaintsAsItReads) {
    const RoundTrip& trip = GetParam();
    const fs::path file = fixtures / trip.source / (std::string(trip.name) + ".csv");
    ASSERT_TRUE(fs::is_regular_file(file)) << file;

    const CheckVerdict verdict = checkVerdict(file);
    EXPECT_EQ(verdict, trip.check);
    std::vector<std::string> causes;
    for (const auto& [code, count] : verdict.findings)
        if (isRootCause(code)) causes.insert(causes.end(), static_cast<std::size_t>(count), code);
    EXPECT_EQ(causes, trip.cause ? std::vector<std::string>{std::string(trip.cause->code)} : std::vector<std::string>{});
    const bool paintsAsOriginal = previewPictures(file) == previewPictures(originalOf(trip.source));
    EXPECT_EQ(paintsAsOriginal, trip.paintsAsOriginal);
}

// check --fix on a copy: what Calc did is undone so that preview paints as the original, the file
// as Calc left it kept beside as .bak, and a file with nothing mechanical to undo left alone. A
// workbook is beyond it: only the spreadsheet can write it as CSV.
TEST_P(CalcRoundTrip, FixRepairsWhatPreviewPaintsAndKeepsTheOriginal) {
    const RoundTrip& trip = GetParam();
    const std::string calcBytes = contentOf(fixtures / trip.source / (std::string(trip.name) + ".csv"));
    fake::TempGameFolder folder;
    const fs::path rules = folder.path() / "Vestaro.csv";
    const fs::path backup = folder.path() / "Vestaro.csv.bak";
    {
        std::ofstream out(rules, std::ios::binary);
        out << calcBytes;
    }
    const auto fix = [&] {
        return runTool(folder.path(), {"check", demo.string(), "--rules", rules.string(), "--fix"});
    };
    const ToolRun run = fix();
    EXPECT_NE(run.exitStatus, 2) << run.err;

    const bool repairable = trip.cause != nullptr && trip.cause != &codes::workbook;
    if (!repairable) {
        EXPECT_EQ(contentOf(rules), calcBytes);
        EXPECT_FALSE(fs::exists(backup));
        EXPECT_NE(run.out.find("left as it was"), std::string::npos) << run.out;
        return;
    }
    // Named by the path given for the rule file, so that the user finds it.
    EXPECT_NE(run.out.find("repaired, the original kept as " + rules.string() + ".bak:"), std::string::npos) << run.out;
    EXPECT_EQ(contentOf(backup), calcBytes);
    EXPECT_EQ(previewPictures(rules), previewPictures(originalOf(trip.source)));
    // What check says of the repaired file is the original's.
    EXPECT_EQ(checkVerdict(rules), checkVerdict(originalOf(trip.source)));

    // Again: nothing left to repair, and the first copy of the original is not overwritten.
    const std::string repaired = contentOf(rules);
    fix();
    EXPECT_EQ(contentOf(rules), repaired);
    EXPECT_EQ(contentOf(backup), calcBytes);
    EXPECT_FALSE(fs::exists(folder.path() / "Vestaro.csv.2.bak"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CalcRoundTrip, ::testing::ValuesIn(roundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& trip) {
                             std::string name = std::string(trip.param.source) + "_" + trip.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// What --fix tells: each cause with its first lines and the rest counted, and each row it left with
// why and, where it has two, both readings.
TEST(FixAccount, TellsEachCauseItsFirstLinesAndEachRowLeft) {
    fake::TempGameFolder folder;
    std::string rules = "name;items;slot;note;set;layer;note;heroes\n";
    for (int row = 0; row < 8; ++row) rules += "Mace;15;WEAPON;;10;3;;1\n";
    rules += "Mace,15,WEAPON,,10,3,,2\n"
             "Red cloak;31;ACCESSORY;;5;-1;;1;2024\n";
    folder.addFile("Vestaro.csv", rules);
    const ToolRun run = runTool(folder.path(), {"check", demo.string(), "--rules", "Vestaro.csv", "--fix"});
    EXPECT_THAT(run.out, ::testing::HasSubstr("--fix: Vestaro.csv repaired, the original kept as Vestaro.csv.bak:\n"
                                              "  fields separated by ',' instead of ';' (V004)\n"
                                              "    line 1: name;items;slot;note;set;layer;note;heroes\n"
                                              "        -> name,items,slot,note,set,layer,note,heroes\n"
                                              "    line 2: Mace;15;WEAPON;;10;3;;1\n"
                                              "        -> Mace,15,WEAPON,,10,3,,1\n"));
    EXPECT_THAT(run.out, ::testing::HasSubstr("  and 4 more lines changed so\n"
                                              "  line 10 left as it is: it is a rule already, with ','"));
    EXPECT_THAT(run.out, ::testing::HasSubstr(
                             "  line 11 left as it is: the numbers past the header's columns may be notes or the "
                             "rest of a split hero list (V008)"));
    EXPECT_THAT(run.out, ::testing::HasSubstr("    Red cloak;31;ACCESSORY;;5;-1;;1;2024\n"
                                              "      as notes past the header's columns: Red cloak,31,ACCESSORY,,5,-1,,1,2024\n"
                                              "      as one hero list: Red cloak,31,ACCESSORY,,5,-1,,\"1;2024\"\n"));
}

// The split lists from the party's side: the heroes who lose gear by them, and what each loses.
TEST(CalcRoundTripSplit, TheHeroesWhoLoseGearAreNamed) {
    fake::TempGameFolder folder;
    const ToolRun run = runTool(folder.path(), {"check", demo.string(), "--rules",
                                                (fixtures / "demo" / "second-round-trip.csv").string(), "--json"});
    const nlohmann::json document = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << run.out;
    std::string message;
    for (const nlohmann::json& finding : document["findings"])
        if (finding["code"] == codes::splitLists.code) message = finding["message"].get<std::string>();
    // Mirelle's battler set is the first of each of her lists, so she keeps everything.
    EXPECT_THAT(message, ::testing::HasSubstr(
                             "15 rows hold an id list split across cells (lines 2, 3, 4, 5, 6, 7, 8, 10 and 7 "
                             "more)"));
    EXPECT_THAT(message, ::testing::HasSubstr("of these, lines 8, 11 and 16 are dropped"));
    EXPECT_THAT(message, ::testing::HasSubstr(
                             "the heroes who lose gear by it: 1 \"Aldric\" (party position 0): 12 \"Long Sword\"; "
                             "3 \"Tamsin\" (party position 2): 14 \"Dagger\", 21 \"Leather Vest\" and 28 \"Hood\"; "
                             "4 \"Osric\" (party position 3): 15 \"Mace\", 18 \"Round Shield\", 22 \"Chain Mail\" "
                             "and 31 \"Red Cloak\""));
    EXPECT_EQ(message.find("Mirelle"), std::string::npos);
}

// Calc itself, where it is installed: the script writes every case again; each CSV must be the
// fixture's bytes, and each workbook (whose zip holds the time it was saved) must be a workbook
// again that the tool does not take for the original.
TEST(CalcRoundTripLive, CalcWritesTheFixturesAgain) {
    fake::TempGameFolder folder;
    const fs::path log = folder.path() / "calc.log";
    const std::string command = "bash '" + (sourceDir / "tests" / "tool" / "check" / "calc-round-trips.sh").string() +
                                "' '" + (folder.path() / "calc").string() + "' '" + VESTARO_TOOL_PATH + "' >'" +
                                log.string() + "' 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitStatus == 77) GTEST_SKIP() << contentOf(log);
    ASSERT_EQ(exitStatus, 0) << contentOf(log);

    for (const RoundTrip& trip : roundTrips) {
        SCOPED_TRACE(::testing::PrintToString(trip));
        const std::string name = std::string(trip.name) + ".csv";
        const std::string written = contentOf(folder.path() / "calc" / trip.source / name);
        const std::string fixture = contentOf(fixtures / trip.source / name);
        if (!isWorkbook(trip.name)) {
            EXPECT_EQ(written, fixture) << "Calc wrote other bytes than tests/data/calc holds: run "
                                           "tests/tool/check/calc-round-trips.sh tests/data/calc "
                                           "build/release/bin/vestaro and look at the difference";
            continue;
        }
        EXPECT_EQ(written.substr(0, 4), fixture.substr(0, 4)) << "not a zip like the fixture";
        const fs::path file = folder.path() / "calc" / trip.source / name;
        EXPECT_FALSE(checkVerdict(file).findings.empty());
        if (std::string(trip.source) == "demo") {
            EXPECT_NE(previewPictures(file), previewPictures(originalOf(trip.source)));
        }
    }
}

}  // namespace
}  // namespace vestaro::tool
