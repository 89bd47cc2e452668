// `vestaro init` on the built binary: a starter game folder from the sheets found, which the
// reader takes and check explains, and never a file overwritten.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_data.h"
#include "png_writer.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Reads the whole file in binary mode, so line endings are compared byte for byte with what the
// tool wrote.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Each sheet row is 48 pixels high and 144 wide, all set to palette index 1 of a 2-colour palette;
// rows = 3 gives a 144x144 picture. A failing ASSERT here leaves only this helper, not the test.
void writeSheet(const fs::path& file, std::int32_t rows) {
    standin::Picture picture;
    picture.width = 144;
    picture.height = 48 * rows;
    picture.indices.assign(static_cast<std::size_t>(picture.width * picture.height), 1);
    picture.paletteSize = 2;
    std::string problem;
    ASSERT_TRUE(standin::writePalettePng(file, picture, problem)) << problem;
}

// Collects each pose's row in pose order, so a whole battler set is compared in one EXPECT_EQ.
std::vector<std::int32_t> rowsOf(const standin::BattlerSetEntry& set) {
    std::vector<std::int32_t> rows;
    for (const standin::PoseEntry& pose : set.poses) rows.push_back(pose.row);
    return rows;
}

// b_hat is written first, yet the sets are read back as a_body then b_hat. The text file is not
// counted as one of the two sets.
TEST(Init, MakesAGameFromTheSheetsFoundThatCheckExplains) {
    fake::TempGameFolder folder;
    folder.addFolder("mygame/BattleCharSet");
    const fs::path game = folder.path() / "mygame";
    writeSheet(game / "BattleCharSet" / "b_hat.png", 1);
    writeSheet(game / "BattleCharSet" / "a_body.png", 3);
    std::ofstream(game / "BattleCharSet" / "notes.txt") << "not a sheet";

    // Runs from the parent folder with a relative folder name, which is why the game is read from
    // game / "game.json".
    const ToolRun run = runTool(folder.path(), {"init", "mygame"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("wrote game.json: 2 battler sets"));

    const standin::GameData data = standin::loadGameData(game / "game.json");
    ASSERT_EQ(data.battlerSets.size(), 2u);
    EXPECT_EQ(data.battlerSets[0].sheet, "a_body");
    EXPECT_EQ(data.battlerSets[1].sheet, "b_hat");
    // 32 poses: the 3-row body sheet gives poses 1 and 2 rows 1 and 2, and every other pose row 0.
    // The 1-row hat gives row 0 to all 32.
    std::vector<std::int32_t> bodyRows(32, 0);
    bodyRows[1] = 1;
    bodyRows[2] = 2;
    EXPECT_EQ(rowsOf(data.battlerSets[0]), bodyRows);  // a row per pose where the sheet has it
    EXPECT_EQ(rowsOf(data.battlerSets[1]), std::vector<std::int32_t>(32, 0));
    EXPECT_EQ(data.battlerSetCount, 2);
    EXPECT_TRUE(data.battlerSetCountGiven);
    // Two party slots are filled and the third is empty. The hero in slot 1 is expected to use
    // battler set 2.
    ASSERT_TRUE(data.party[0] && data.party[1]);
    EXPECT_FALSE(data.party[2]);
    EXPECT_EQ(data.findHero(data.party[1]->hero)->battlerSet, 2);

    // The example row is the only rule-file finding: dropped, with its slot named.
    const ToolRun check = runTool(game, {"check", "--json"});
    // Exit status 1 with findings is expected here, since the example row in the rules file is
    // reported.
    EXPECT_EQ(check.exitStatus, 1) << check.err;
    const nlohmann::json report = nlohmann::json::parse(check.out);
    std::vector<std::string> ruleFileFindings;
    // The file is matched by the name the report prints, with a backslash.
    for (const nlohmann::json& finding : report["findings"])
        if (finding["file"] == "OndrelPlugins\\Vestaro.csv") ruleFileFindings.push_back(finding.dump());
    ASSERT_EQ(ruleFileFindings.size(), 1u);
    EXPECT_THAT(ruleFileFindings[0], HasSubstr("EXAMPLE"));
    EXPECT_THAT(ruleFileFindings[0], HasSubstr("\"line\":2"));
    // Its id list in quotes, which a spreadsheet opening the file keeps in one cell.
    EXPECT_THAT(contentOf(game / "OndrelPlugins" / "Vestaro.csv"), HasSubstr(",\"12;13\",EXAMPLE,"));
}

// A sheet whose file name is not UTF-8 (an old code page's letter) or holds a control character
// cannot be named in game.json as the file system spells it: it is left out, and said so.
TEST(Init, ASheetNamedInBytesThatAreNotTextIsLeftOutAndSaid) {
    fake::TempGameFolder folder;
    folder.addFolder("BattleCharSet");
    writeSheet(folder.path() / "BattleCharSet" / "Knight.png", 1);
    // \xE9 alone is not valid UTF-8, and \x07 is the bell control character. Each is rejected for
    // a different reason, and both must be reported.
    writeSheet(folder.path() / "BattleCharSet" / "Ren\xE9.png", 1);
    writeSheet(folder.path() / "BattleCharSet" / "Bell\x07.png", 1);

    const ToolRun run = runTool(folder.path(), {"init"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("wrote game.json: 1 battler sets"));
    // The message spells the bad byte as the four characters \xE9, so the warning itself stays
    // text.
    EXPECT_THAT(run.err, HasSubstr("vestaro: warning: BattleCharSet/Ren\\xE9.png: left out: its name "
                                   "holds bytes that are not plain UTF-8 text"));
    EXPECT_THAT(run.err, HasSubstr("vestaro: warning: BattleCharSet/Bell\\x07.png: left out"));
    const standin::GameData data = standin::loadGameData(folder.path() / "game.json");
    ASSERT_EQ(data.battlerSets.size(), 1u);
    EXPECT_EQ(data.battlerSets[0].sheet, "Knight");
}

// A game.json that already exists is kept byte for byte, while the missing rules file is still
// created. The second run shows that the rules file is also kept.
TEST(Init, NeverOverwritesAFile) {
    fake::TempGameFolder folder;
    folder.addFile("game.json", "{\"heroes\": []}\n");
    const ToolRun first = runTool(folder.path(), {"init"});
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_THAT(first.out, HasSubstr("kept game.json: it exists"));
    EXPECT_EQ(contentOf(folder.path() / "game.json"), "{\"heroes\": []}\n");
    const std::string rules = contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv");
    EXPECT_THAT(rules, ::testing::StartsWith("name,items,slot,note,battler set,layer,note,hero battler sets\n"));

    // "." names the current folder, the same as giving no folder.
    const ToolRun again = runTool(folder.path(), {"init", "."});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("kept OndrelPlugins\\Vestaro.csv: it exists"));
    EXPECT_EQ(contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv"), rules);
}

// With no sheets, init still makes BattleCharSet and a game.json with no battler sets.
TEST(Init, AnEmptyFolderBecomesAGameFolderToFill) {
    fake::TempGameFolder folder;
    const ToolRun run = runTool(folder.path(), {"init"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("BattleCharSet holds no sheets yet"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "BattleCharSet"));
    const standin::GameData data = standin::loadGameData(folder.path() / "game.json");
    EXPECT_TRUE(data.battlerSets.empty());
    // Status 2 is what the tool gives when it cannot use a folder, as the plain-file case below
    // shows.
    EXPECT_NE(runTool(folder.path(), {"check"}).exitStatus, 2);  // a game folder now

    folder.addFile("plain", "x");
    // A path that is a file cannot become a game folder. The error gives the full path and status
    // 2.
    const ToolRun onFile = runTool(folder.path(), {"init", "plain"});
    EXPECT_EQ(onFile.exitStatus, 2);
    EXPECT_THAT(onFile.err, HasSubstr("vestaro: " + (folder.path() / "plain").string() + ": cannot make this folder"));
}

}  // namespace
}  // namespace vestaro::tool
