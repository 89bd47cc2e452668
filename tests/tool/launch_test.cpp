// The tool started without a command: a single word naming a folder previews it (a folder dropped
// on vestaro.exe); with no words on a console of its own (a double-click) it says what to do; every
// other command line runs as given.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/launch.h"
#include "core/tool_paths.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Words = std::vector<std::string>;

const Words commandNames{"preview", "check", "init"};

struct LaunchCase {
    const char* what;
    Words words;
    bool ownConsole;
    Words expected;  // "REPORT" stands for the dropped-report folder
    bool explain = false;
};

TEST(Launch, AFolderAloneIsPreviewedAndEverythingElseRunsAsGiven) {
    fake::TempGameFolder folder;  // the current folder while the cases run
    folder.addFolder("Mein Spiel Ä");
    folder.addFolder("check");
    folder.addFile("game.json", "{}");
    const fs::path report = folder.path() / "report";
    const LaunchCase cases[] = {
        {"a folder from a command prompt", {"Mein Spiel Ä"}, false, {"preview", "Mein Spiel Ä"}},
        {"a folder dropped in Explorer", {"Mein Spiel Ä"}, true,
         {"preview", "Mein Spiel Ä", "--out", "REPORT", "--open"}},
        {"an absolute folder", {(folder.path() / "Mein Spiel Ä").string()}, false,
         {"preview", (folder.path() / "Mein Spiel Ä").string()}},
        {"a command that is also a folder's name", {"check"}, false, {"check"}},
        {"a file, not a folder", {"game.json"}, true, {"game.json"}},
        {"a word naming nothing", {"frob"}, false, {"frob"}},
        {"an option", {"--help"}, true, {"--help"}},
        {"an empty word", {""}, false, {""}},
        {"a folder with more words", {"Mein Spiel Ä", "--json"}, false, {"Mein Spiel Ä", "--json"}},
        {"no words from a command prompt", {}, false, {}},
        {"no words in Explorer", {}, true, {}, true},
    };
    for (const LaunchCase& c : cases) {
        Words expected = c.expected;
        for (std::string& word : expected)
            if (word == "REPORT") word = shownPath(report);
        const Launch launch = launchFor(c.words, commandNames, c.ownConsole, report);
        EXPECT_EQ(launch.arguments, expected) << c.what;
        EXPECT_EQ(launch.explain, c.explain) << c.what;
    }
}

TEST(Launch, ADroppedGameReportIsInTheTemporaryFolder) {
    EXPECT_EQ(droppedReportFolder(), fs::temp_directory_path() / "vestaro-preview");
}

TEST(Launch, TheBuiltToolPreviewsAFolderNamedAlone) {
    fake::TempGameFolder work;
    const std::string demo = (fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo").string();
    const ToolRun run = runTool(work.path(), {demo});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("vestaro: game folder " + demo + ","));
    EXPECT_TRUE(fs::exists(work.path() / "vestaro-preview" / "index.html"));
}

}  // namespace
}  // namespace vestaro::tool
