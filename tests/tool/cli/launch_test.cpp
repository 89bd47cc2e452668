// The tool started without a command: a single word naming a folder previews it (a folder dropped
// on vestaro.exe), one naming a game.json or a rule file checks its game; with no words on a
// console of its own (a double-click) it says what to do; every other command line runs as given.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/launch.h"
#include "core/tool_paths.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Words = std::vector<std::string>;

// Words taken as commands; "check" runs as given even though a folder of that name exists here.
const Words commandNames{"preview", "check", "init"};

struct LaunchCase {
    const char* what;
    Words words;
    bool ownConsole;
    Words expected;  // "HERE/" at the start of a word stands for the current folder, made absolute
    // Whether the launch should tell a double-clicking user what to do instead of running
    // anything.
    bool explain = false;
};

TEST(Launch, AFolderIsPreviewedAFileChecksItsGameAndEverythingElseRunsAsGiven) {
    fake::TempGameFolder folder;  // the current folder while the cases run
    // Non-ASCII names must reach the arguments unchanged.
    folder.addFolder("Mein Spiel Ä");
    folder.addFolder("check");
    folder.addFile("game.json", "{}");
    folder.addFile("notes.txt");
    folder.addFile("Spiel/game.json", "{}");
    // Vestaro.csv in the plug-in folder checks the game without --rules; Test.CSV, with a
    // capitalised extension, still counts as a rule file but adds --rules.
    folder.addFile("Spiel/OndrelPlugins/Vestaro.csv");
    folder.addFile("Spiel/OndrelPlugins/Test.CSV");
    folder.addFile("Spiel/Regeln für Jörg.csv");
    folder.addFile("Lose/Ordner/Regeln.csv");
    // No game.json here, yet the case expects a check of the plug-in folder's parent.
    folder.addFile("Ohne Spiel/OndrelPlugins/Vestaro.csv");
    // Only a single word is interpreted: a folder previews, and with a console of its own the
    // preview gets --out inside that folder and --open; a game.json or rule file checks its game;
    // options, empty words, missing files, other files and several words pass through.
    const LaunchCase cases[] = {
        {"a folder from a command prompt", {"Mein Spiel Ä"}, false, {"preview", "Mein Spiel Ä"}},
        {"a folder dropped in Explorer: the report goes inside it", {"Mein Spiel Ä"}, true,
         {"preview", "Mein Spiel Ä", "--out", "HERE/Mein Spiel Ä/vestaro-preview", "--open"}},
        {"an absolute folder", {(fs::current_path() / "Mein Spiel Ä").string()}, false,
         {"preview", (fs::current_path() / "Mein Spiel Ä").string()}},
        {"a command that is also a folder's name", {"check"}, false, {"check"}},
        {"a game.json", {"game.json"}, true, {"check", "HERE"}},
        {"a game.json in a folder", {"Spiel/game.json"}, false, {"check", "HERE/Spiel"}},
        {"the game's own rule file", {"Spiel/OndrelPlugins/Vestaro.csv"}, true, {"check", "HERE/Spiel"}},
        {"another rule file in the plug-in folder", {"Spiel/OndrelPlugins/Test.CSV"}, true,
         {"check", "HERE/Spiel", "--rules", "HERE/Spiel/OndrelPlugins/Test.CSV"}},
        {"a rule file beside game.json", {"Spiel/Regeln für Jörg.csv"}, false,
         {"check", "HERE/Spiel", "--rules", "HERE/Spiel/Regeln für Jörg.csv"}},
        {"a rule file far from any game: its folder, which check says holds no game.json",
         {"Lose/Ordner/Regeln.csv"}, true, {"check", "HERE/Lose/Ordner", "--rules", "HERE/Lose/Ordner/Regeln.csv"}},
        {"a plug-in folder's rule file without a game", {"Ohne Spiel/OndrelPlugins/Vestaro.csv"}, true,
         {"check", "HERE/Ohne Spiel"}},
        {"a file of another kind", {"notes.txt"}, true, {"notes.txt"}},
        {"a word naming nothing", {"frob"}, false, {"frob"}},
        {"a rule file that does not exist", {"missing.csv"}, true, {"missing.csv"}},
        {"an option", {"--help"}, true, {"--help"}},
        {"an empty word", {""}, false, {""}},
        {"a folder with more words", {"Mein Spiel Ä", "--json"}, false, {"Mein Spiel Ä", "--json"}},
        {"no words from a command prompt", {}, false, {}},
        {"no words in Explorer", {}, true, {}, true},
    };
    // Each case runs against the same folder, with its description attached to any failure.
    for (const LaunchCase& c : cases) {
        Words expected = c.expected;
        // "HERE" alone becomes the current folder; "HERE/x" is joined and lexically normalised,
        // which also turns '/' into the platform's preferred separator.
        for (std::string& word : expected)
            if (word == "HERE")
                word = fs::current_path().string();
            else if (word.starts_with("HERE/"))
                word = (fs::current_path() / fs::path(word.substr(5))).lexically_normal().string();
        const Launch launch = launchFor(c.words, commandNames, c.ownConsole);
        EXPECT_EQ(launch.arguments, expected) << c.what;
        EXPECT_EQ(launch.explain, c.explain) << c.what;
    }
}

// Runs the built tool with only the demo folder's path, from a console that is not its own, so the
// preview lands under the run's work folder and not inside the demo.
TEST(Launch, TheBuiltToolPreviewsAFolderNamedAlone) {
    fake::TempGameFolder work;
    const std::string demo = (fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo").string();
    const ToolRun run = runTool(work.path(), {demo});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("vestaro: game folder " + demo + ","));
    EXPECT_TRUE(fs::exists(work.path() / "vestaro-preview" / "index.html"));
}

// The rule-file word must behave exactly like an explicit check of its game folder: same status,
// output and errors.
TEST(Launch, TheBuiltToolChecksTheGameOfARuleFileNamedAlone) {
    fake::TempGameFolder work;
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    const ToolRun run = runTool(work.path(), {(demo / "OndrelPlugins" / "Vestaro.csv").string()});
    const ToolRun check = runTool(work.path(), {"check", demo.string()});
    EXPECT_EQ(run.exitStatus, check.exitStatus);
    EXPECT_EQ(run.out, check.out);
    EXPECT_EQ(run.err, check.err);
    EXPECT_THAT(run.out, HasSubstr("vestaro: game folder " + demo.string() + ","));
}

}  // namespace
}  // namespace vestaro::tool
