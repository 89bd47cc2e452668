// The tool's command line as a user meets it, run on the built binary: the game folder is the
// current folder unless one is named, every run says first what it reads, and every refusal starts
// with "vestaro:", says what is wrong in the user's terms and exits with the status --help lists.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(GameFolder, TheCurrentFolderIsTheGameFolderAndTheFirstLineSaysSo) {
    fake::TempGameFolder out;
    const std::string readingDemo =
        "vestaro: game folder " + demo.string() + ", rule file OndrelPlugins\\Vestaro.csv";

    const ToolRun check = runTool(demo, {"check"});
    EXPECT_EQ(firstLine(check.out), readingDemo) << check.err;
    EXPECT_THAT(check.out, HasSubstr("Rules, in the order the plug-in walks them"));

    const ToolRun json = runTool(demo, {"check", "--json"});
    EXPECT_EQ(firstLine(json.err), readingDemo);  // standard output is the JSON object alone
    EXPECT_THAT(json.out, StartsWith("{"));

    const ToolRun preview = runTool(demo, {"preview", "--out", (out.path() / "report").string()});
    ASSERT_EQ(preview.exitStatus, 0) << preview.err;
    EXPECT_EQ(firstLine(preview.out), readingDemo);
    EXPECT_TRUE(fs::exists(out.path() / "report" / "index.html"));

    const ToolRun named = runTool(out.path(), {"check", demo.string(), "--rules", (demo / "OndrelPlugins" / "Vestaro.csv").string()});
    EXPECT_EQ(firstLine(named.out), "vestaro: game folder " + demo.string() + ", rule file " +
                                        (demo / "OndrelPlugins" / "Vestaro.csv").string());
}

TEST(GameFolder, AFolderWithoutGameJsonNamesTheTwoWaysOn) {
    fake::TempGameFolder empty;
    for (const char* command : {"check", "preview"}) {
        const ToolRun run = runTool(empty.path(), {command});
        EXPECT_EQ(run.exitStatus, 2) << command;
        EXPECT_EQ(run.out, "") << command;
        EXPECT_EQ(run.err, "vestaro: " + empty.path().string() +
                               ": not a game folder (it holds no game.json); start a game here with "
                               "vestaro init; or name a game folder, such as the bundled demo: "
                               "vestaro " + command + " " + demo.string() + "\n");
        EXPECT_FALSE(fs::exists(empty.path() / "vestaro-preview")) << command;
    }
    // A folder named is named again, quoted as the shell needs.
    empty.addFolder("Mein Spiel Ä");
    const ToolRun named = runTool(empty.path(), {"check", "Mein Spiel Ä"});
    EXPECT_EQ(named.exitStatus, 2);
    EXPECT_THAT(named.err, HasSubstr("; start a game there with vestaro init '" +
                                     (empty.path() / "Mein Spiel Ä").string() + "'; or name"));
}

// A tool that is not on the PATH is named in its suggestions as it was started, so that each
// suggestion, pasted into the same shell, runs: here through a path with a space and a quote.
TEST(GameFolder, SuggestionsStartTheToolAsItWasStartedAndRunAsPasted) {
    fake::TempGameFolder folder;
    folder.addFolder("Jürgen's tools");
    fs::create_symlink(VESTARO_TOOL_PATH, folder.path() / "Jürgen's tools" / "vestaro");
    folder.addFolder("empty");
    const fs::path here = folder.path() / "empty";

    const struct {
        std::string started;  // the first word as typed into sh
        std::string named;    // how the suggestions name the tool
    } cases[] = {
        {shellQuoted("../Jürgen's tools/vestaro"), "'../Jürgen'\\''s tools/vestaro'"},
        {shellQuoted((folder.path() / "Jürgen's tools" / "vestaro").string()),
         shellQuoted((folder.path() / "Jürgen's tools" / "vestaro").string())},
    };
    for (const auto& c : cases) {
        const ToolRun run = runCommandLine(here, c.started + " check");
        EXPECT_EQ(run.exitStatus, 2) << c.started;
        EXPECT_THAT(run.err, HasSubstr("start a game here with " + c.named + " init; or name a game folder, such as "
                                       "the bundled demo: " + c.named + " check " + demo.string() + "\n"))
            << c.started;
        const std::string suggested = run.err.substr(run.err.rfind(": ") + 2);
        const ToolRun pasted = runCommandLine(here, suggested.substr(0, suggested.size() - 1));
        EXPECT_EQ(firstLine(pasted.out), "vestaro: game folder " + demo.string() +
                                             ", rule file OndrelPlugins\\Vestaro.csv")
            << suggested << pasted.err;

        const ToolRun usage = runCommandLine(here, c.started + " check a b");
        EXPECT_THAT(usage.err, HasSubstr("; see \"" + c.named + " check --help\"")) << c.started;
    }
}

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;  // all of standard error
};

TEST(CommandLine, UsageErrorsSayWhatToTypeAndExitWithTwo) {
    const UsageCase cases[] = {
        {{}, "vestaro: name a command: preview, check, init, explain, doctor or convert; see \"vestaro --help\"\n"},
        {{"frob"}, "vestaro: \"frob\" is not a command; name one of preview, check, init, explain, doctor or convert; see \"vestaro --help\"\n"},
        {{"check", "a", "b"},
         "vestaro: b: unexpected (a command takes at most one game folder, and options start with "
         "--); see \"vestaro check --help\"\n"},
        {{"preview", "--events"}, "vestaro: --events: needs a value; see \"vestaro preview --help\"\n"},
        {{"preview", "--scale", "abc"},
         "vestaro: --scale: \"abc\" is not a whole number; use 1 to 8; see \"vestaro preview --help\"\n"},
        {{"preview", "--scale", "99999999999"},
         "vestaro: --scale: 99999999999 is out of range; use 1 to 8; see \"vestaro preview --help\"\n"},
        {{"preview", "--scale", "2x"},
         "vestaro: --scale: \"2x\" is not a whole number; use 1 to 8; see \"vestaro preview --help\"\n"},
    };
    fake::TempGameFolder folder;
    for (const UsageCase& c : cases) {
        const ToolRun run = runTool(folder.path(), c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, HelpListsTheExitStatusesAndVersionNamesTheVersion) {
    fake::TempGameFolder folder;
    const ToolRun help = runTool(folder.path(), {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_THAT(help.out, HasSubstr("  0  done, nothing to report\n"
                                    "  1  done, with findings to read (check, doctor)\n"
                                    "  2  not done: a usage error"));

    const ToolRun version = runTool(folder.path(), {"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_THAT(version.out, StartsWith("vestaro " VESTARO_PROJECT_VERSION));
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
}

}  // namespace
}  // namespace vestaro::tool
