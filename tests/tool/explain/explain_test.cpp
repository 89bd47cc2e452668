// `vestaro explain` on the built binary: a code in any letter case is explained from the finding
// table and points at a page and section that exist; alone it lists every code; anything else is a
// usage error that says how to list the codes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/finding_codes.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using fake::contentOf;

// The page's text as a terminal shows it: no backticks, and a link to a page as the page's path.
std::string shownOnTerminal(std::string_view markdown) {
    std::string text;
    for (const char c : markdown)
        if (c != '`') text += c;
    const std::string link = "[spreadsheets.md](spreadsheets.md)";
    for (std::size_t at; (at = text.find(link)) != std::string::npos;)
        text.replace(at, link.size(), VESTARO_SOURCE_DIR "/docs/spreadsheets.md");
    return text;
}

struct ExplainCase {
    std::string word;          // as typed
    const FindingKind* kind;  // null: not a code
};

TEST(Explain, ACodeInAnyLetterCaseIsExplainedAndItsSectionFound) {
    const ExplainCase cases[] = {
        {"V102", &codes::unknownSlot},
        {"v211", &codes::sheetOutsideGame},
        {"V001", &codes::utf16},
        {"V008", &codes::splitLists},
        {"V999", nullptr},
        {"V10", nullptr},
        {"V1020", nullptr},
        {"102", nullptr},
    };
    fake::TempGameFolder folder;
    for (const ExplainCase& c : cases) {
        SCOPED_TRACE(c.word);
        const ToolRun run = runTool(folder.path(), {"explain", c.word});
        if (c.kind == nullptr) {
            EXPECT_EQ(run.exitStatus, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "vestaro: explain: \"" + c.word +
                                   "\" is not a finding code; vestaro explain alone lists them all\n");
            continue;
        }
        const std::string heading = std::string(c.kind->code) + " " + severityText(c.kind->severity) +
                                    ": " + std::string(c.kind->title);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_THAT(run.out, StartsWith(heading + "\n\n"));
        EXPECT_THAT(run.out, HasSubstr("What it means: " + shownOnTerminal(c.kind->meaning) + "\n"));
        EXPECT_THAT(run.out, HasSubstr("What to do: " + shownOnTerminal(c.kind->fix) + "\n"));
        // The page it names is there, with the section.
        const std::string before = "Examples: ", after = ", section \"" + heading + "\"\n";
        const std::size_t start = run.out.find(before), end = run.out.find(after);
        ASSERT_NE(start, std::string::npos);
        ASSERT_NE(end, std::string::npos);
        const fs::path page = run.out.substr(start + before.size(), end - start - before.size());
        EXPECT_TRUE(page.is_absolute()) << page;
        EXPECT_THAT(contentOf(page), HasSubstr("\n### " + heading + "\n"));
    }
}

TEST(Explain, AloneListsEveryCodeWithItsTitle) {
    fake::TempGameFolder folder;
    const ToolRun run = runTool(folder.path(), {"explain"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    for (const FindingKind* kind : findingKinds())
        EXPECT_THAT(run.out, HasSubstr(std::string(kind->code) + "  " + std::string(severityText(kind->severity))))
            << kind->code;
    EXPECT_THAT(run.out, HasSubstr("V106  warning  the row repeats an earlier rule\n"));
    EXPECT_THAT(run.out, HasSubstr("vestaro explain CODE"));

    const ToolRun two = runTool(folder.path(), {"explain", "V102", "V103"});
    EXPECT_EQ(two.exitStatus, 2);
}

// The text report ends by naming the command for its first finding's code, and only when it has one.
TEST(Explain, CheckEndsWithTheCommandForItsFirstFinding) {
    fake::TempGameFolder folder;
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    const ToolRun check = runTool(folder.path(), {"check", demo.string()});
    EXPECT_EQ(check.exitStatus, 1) << check.err;
    EXPECT_THAT(check.out, ::testing::EndsWith(
                               "what to do: write HELMET exactly: upper case, nothing before or after it\n"
                               "\nWhat a code means and what to do: vestaro explain V102\n"));

    const ToolRun clean = runTool(folder.path(), {"check", demo.string(), "--ignore", "V102"});
    EXPECT_EQ(clean.exitStatus, 0) << clean.err;
    EXPECT_THAT(clean.out, ::testing::Not(HasSubstr("vestaro explain")));
}

}  // namespace
}  // namespace vestaro::tool
