// `vestaro init` on the built binary: a starter game folder from the sheets found, which the
// reader takes and check finds nothing in but the example row; heroes that wear bodies, not gear;
// nothing written without sheets, and never a file overwritten.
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

using fake::contentOf;

// A sheet of `rows` strips whose every frame shows a figure `figureRows` high, standing on the
// strip's foot; 0 shows nothing.
void writeSheet(const fs::path& file, std::int32_t rows, std::int32_t figureRows = 40) {
    standin::Picture picture;
    picture.width = 144;
    picture.height = 48 * rows;
    picture.indices.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < picture.width; ++x)
            if (y % 48 >= 48 - figureRows && x % 48 >= 16 && x % 48 < 32)
                picture.indices[static_cast<std::size_t>(y * 144 + x)] = 1;
    picture.paletteSize = 2;
    std::string problem;
    ASSERT_TRUE(standin::writePalettePng(file, picture, problem)) << problem;
}

std::vector<std::int32_t> rowsOf(const standin::BattlerSetEntry& set) {
    std::vector<std::int32_t> rows;
    for (const standin::PoseEntry& pose : set.poses) rows.push_back(pose.row);
    return rows;
}

TEST(Init, MakesAGameFromTheSheetsFoundThatCheckExplains) {
    fake::TempGameFolder folder;
    folder.addFolder("mygame/BattleCharSet");
    const fs::path game = folder.path() / "mygame";
    writeSheet(game / "BattleCharSet" / "b_hat.png", 1, 12);
    writeSheet(game / "BattleCharSet" / "a_body.png", 3, 40);
    std::ofstream(game / "BattleCharSet" / "notes.txt") << "not a sheet";

    const ToolRun run = runTool(folder.path(), {"init", "mygame"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Which sheet became which battler set, and who wears what.
    EXPECT_THAT(run.out, HasSubstr("wrote game.json: 2 battler sets, one per sheet in BattleCharSet:\n"
                                   "  battler set 1 \"a_body\": a_body.png, 3 pose rows; a body: its figures "
                                   "cover 40 of a strip's 48 rows: a whole figure\n"
                                   "  battler set 2 \"b_hat\": b_hat.png, 1 pose row; gear: its figures cover "
                                   "12 of a strip's 48 rows: a part of a figure\n"
                                   "1 hero in the party, each wearing only its body:\n"
                                   "  party position 0: hero 1 \"Hero 1\" in battler set 1 \"a_body\", no equipment\n"));

    // What to run next names the folder named, and the page to read where it is in a build.
    EXPECT_THAT(run.out, HasSubstr("(see " VESTARO_SOURCE_DIR "/docs/game-folder.md); then write"));
    EXPECT_THAT(run.out, HasSubstr("check them with vestaro check " + game.string() + "\n"));

    const standin::GameData data = standin::loadGameData(game / "game.json");
    ASSERT_EQ(data.battlerSets.size(), 2u);
    EXPECT_EQ(data.battlerSets[0].sheet, "a_body");
    EXPECT_EQ(data.battlerSets[1].sheet, "b_hat");
    std::vector<std::int32_t> bodyRows(32, 0);
    bodyRows[1] = 1;
    bodyRows[2] = 2;
    EXPECT_EQ(rowsOf(data.battlerSets[0]), bodyRows);  // a row per pose where the sheet has it
    EXPECT_EQ(rowsOf(data.battlerSets[1]), std::vector<std::int32_t>(32, 0));
    EXPECT_EQ(data.battlerSetCount, 2);
    EXPECT_TRUE(data.battlerSetCountGiven);
    // The hat is no hero's body.
    ASSERT_TRUE(data.party[0]);
    EXPECT_EQ(data.findHero(data.party[0]->hero)->battlerSet, 1);
    EXPECT_FALSE(data.party[1]);

    // The example row quotes its lists, and it is the only finding of the whole check: dropped,
    // with its slot named.
    EXPECT_THAT(contentOf(game / "OndrelPlugins" / "Vestaro.csv"), HasSubstr(",\"12;13\",EXAMPLE,"));
    const ToolRun check = runTool(game, {"check", "--json"});
    EXPECT_EQ(check.exitStatus, 1) << check.err;
    const nlohmann::json report = nlohmann::json::parse(check.out);
    ASSERT_EQ(report["findings"].size(), 1u) << report["findings"].dump();
    const std::string finding = report["findings"][0].dump();
    EXPECT_THAT(finding, HasSubstr("\"file\":\"OndrelPlugins\\\\Vestaro.csv\""));
    EXPECT_THAT(finding, HasSubstr("EXAMPLE"));
    EXPECT_THAT(finding, HasSubstr("\"line\":2"));
}

std::vector<std::int32_t> partyBodies(const fs::path& game) {
    const standin::GameData data = standin::loadGameData(game / "game.json");
    std::vector<std::int32_t> bodies;
    for (const auto& member : data.party)
        if (member) bodies.push_back(data.findHero(member->hero)->battlerSet);
    return bodies;
}

struct BodyCase {
    const char* what;
    std::vector<std::pair<std::string, std::int32_t>> sheets;  // name, and the rows its figures cover
    std::vector<std::string> extra;                            // more arguments for init
    std::vector<std::int32_t> heroBodies;                      // battler set of each party member in turn
    std::string exampleRow;                                    // the painted set and the bodies; empty: none
    std::string said;
};

// Heroes wear the sheets that show a whole figure; gear is painted only over them, and a body never
// over bodies. Names are a hint only where a sheet shows nothing, and --bodies decides outright.
TEST(Init, HeroesWearTheSheetsThatShowAWholeFigure) {
    const BodyCase cases[] = {
        {"a body and two hats", {{"Body_Knight", 42}, {"Broad_SteelHelm", 16}, {"Slender_PointedHat", 13}}, {},
         {1}, ",2,1,a layer below 0 paints under the hero,1\n", "a body: its figures cover 42"},
        {"a shorter body is one, plate armour is not", {{"K", 42}, {"M", 37}, {"Plate", 31}}, {}, {1, 2},
         ",3,1,a layer below 0 paints under the hero,\"1;2\"\n", "(the tallest cover 42)"},
        {"what it shows outweighs its name", {{"Body_Tiny", 12}, {"Hat_Big", 40}}, {}, {2}, ",1,",
         "its name holds \"hat\", but what it shows decides"},
        {"no gear: no example row", {{"A", 40}, {"B", 40}, {"C", 40}, {"D", 40}, {"E", 40}}, {}, {1, 2, 3, 4}, "",
         "the header line alone"},
        {"names decide where nothing shows", {{"Held", 0}, {"Ritter", 40}, {"Umhang", 0}}, {}, {1, 2},
         ",3,1,a layer below 0", "its name holds \"umhang\", a word for gear"},
        {"no body: no hero", {{"Hat", 12}, {"Helm", 10}}, {}, {}, "", "no hero: no sheet is a body"},
        {"--bodies decides", {{"K", 42}, {"M", 37}}, {"--bodies", "M"}, {2}, ",1,1,a layer below 0 paints under the hero,2\n",
         "named with --bodies"},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.what);
        fake::TempGameFolder folder;
        folder.addFolder("BattleCharSet");
        for (const auto& [sheet, figure] : c.sheets) writeSheet(folder.path() / "BattleCharSet" / (sheet + ".png"), 1, figure);
        std::vector<std::string> arguments{"init"};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const ToolRun run = runTool(folder.path(), arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(partyBodies(folder.path()), c.heroBodies);
        EXPECT_THAT(run.out, HasSubstr(c.said));
        const std::string rules = contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv");
        if (c.exampleRow.empty())
            EXPECT_EQ(rules, "name,items,slot,note,battler set,layer,note,hero battler sets\n");
        else
            EXPECT_THAT(rules, HasSubstr(c.exampleRow));
    }
}

// The demo's sheets under names in German and Japanese: two bodies, a cloak and a helmet. The heroes
// wear the two bodies, and the example row paints the cloak over them alone.
TEST(Init, TellsBodiesFromGearWhateverTheLanguageOfTheirNames) {
    fake::TempGameFolder folder;
    folder.addFolder("BattleCharSet");
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo" / "BattleCharSet";
    const std::pair<const char*, const char*> copies[] = {
        {"Body_Knight", "Körper_Ritter"}, {"Body_Mage", "体_魔法使い"},
        {"Broad_RedCloak", "Umhang_Rot"}, {"Broad_SteelHelm", "兜_鋼"}};
    for (const auto& [from, to] : copies)
        fs::copy_file(demo / (std::string(from) + ".png"), folder.path() / "BattleCharSet" / (std::string(to) + ".png"));

    const ToolRun run = runTool(folder.path(), {"init"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // In name order: Körper_Ritter 1, Umhang_Rot 2, 体_魔法使い 3, 兜_鋼 4.
    EXPECT_EQ(partyBodies(folder.path()), (std::vector<std::int32_t>{1, 3}));
    EXPECT_THAT(run.out, HasSubstr("battler set 1 \"Körper_Ritter\": Körper_Ritter.png, 8 pose rows; a body: "));
    EXPECT_THAT(run.out, HasSubstr("battler set 4 \"兜_鋼\": 兜_鋼.png, 8 pose rows; gear: "));
    EXPECT_THAT(contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv"),
                HasSubstr(",2,1,a layer below 0 paints under the hero,\"1;3\"\n"));

    const ToolRun wrong = runTool(folder.path(), {"init", "--bodies", "Körper_Ritter,Ritter"});
    EXPECT_EQ(wrong.exitStatus, 2);
    EXPECT_THAT(wrong.err, HasSubstr("--bodies: \"Ritter\" is no sheet in BattleCharSet; name sheets"));
}

// A sheet whose file name is not UTF-8 (an old code page's letter) or holds a control character
// cannot be named in game.json as the file system spells it: it is left out, and said so.
TEST(Init, ASheetNamedInBytesThatAreNotTextIsLeftOutAndSaid) {
    fake::TempGameFolder folder;
    folder.addFolder("BattleCharSet");
    writeSheet(folder.path() / "BattleCharSet" / "Knight.png", 1);
    writeSheet(folder.path() / "BattleCharSet" / "Ren\xE9.png", 1);
    writeSheet(folder.path() / "BattleCharSet" / "Bell\x07.png", 1);

    const ToolRun run = runTool(folder.path(), {"init"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("wrote game.json: 1 battler sets"));
    EXPECT_THAT(run.err, HasSubstr("vestaro: warning: BattleCharSet/Ren\\xE9.png: left out: its name "
                                   "holds bytes that are not plain UTF-8 text"));
    EXPECT_THAT(run.err, HasSubstr("vestaro: warning: BattleCharSet/Bell\\x07.png: left out"));
    const standin::GameData data = standin::loadGameData(folder.path() / "game.json");
    ASSERT_EQ(data.battlerSets.size(), 1u);
    EXPECT_EQ(data.battlerSets[0].sheet, "Knight");
}

TEST(Init, NeverOverwritesAFile) {
    fake::TempGameFolder folder;
    folder.addFile("game.json", "{\"heroes\": []}\n");
    const ToolRun first = runTool(folder.path(), {"init"});
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_THAT(first.out, HasSubstr("kept game.json: it exists"));
    EXPECT_EQ(contentOf(folder.path() / "game.json"), "{\"heroes\": []}\n");
    const std::string rules = contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv");
    EXPECT_THAT(rules, ::testing::StartsWith("name,items,slot,note,battler set,layer,note,hero battler sets\n"));

    const ToolRun again = runTool(folder.path(), {"init", "."});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("kept OndrelPlugins\\Vestaro.csv: it exists"));
    EXPECT_EQ(contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv"), rules);
}

// Without sheets there is nothing to start a game from: init says so and writes nothing at all.
TEST(Init, RefusesAFolderWithoutSheetsAndWritesNothing) {
    fake::TempGameFolder folder;
    folder.addFolder("empty/BattleCharSet");
    folder.addFile("empty/BattleCharSet/notes.txt", "not a sheet");
    const struct {
        std::string dir;
        std::string problem;
        std::string again;  // the folder, as a shell reads it back
    } cases[] = {
        {"empty", "holds no pose sheets", (folder.path() / "empty").string()},
        {"new game", "does not exist", "'" + (folder.path() / "new game").string() + "'"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(folder.path(), {"init", c.dir});
        EXPECT_EQ(run.exitStatus, 2) << c.dir;
        EXPECT_EQ(run.out, "") << c.dir;
        EXPECT_EQ(run.err, "vestaro: " + (folder.path() / c.dir / "BattleCharSet").string() + ": " +
                               c.problem + ", so there is nothing to start a game from; put the "
                               "game's pose sheets (.png, .bmp or .xyz files) there, then run "
                               "vestaro init " + c.again + " again\n");
    }
    EXPECT_FALSE(fs::exists(folder.path() / "new game"));
    EXPECT_FALSE(fs::exists(folder.path() / "empty" / "game.json"));
    EXPECT_FALSE(fs::exists(folder.path() / "empty" / "OndrelPlugins"));

    folder.addFile("plain", "x");
    const ToolRun onFile = runTool(folder.path(), {"init", "plain"});
    EXPECT_EQ(onFile.exitStatus, 2);
    EXPECT_THAT(onFile.err, HasSubstr("vestaro: " + (folder.path() / "plain").string() + ": cannot make this folder"));
}

}  // namespace
}  // namespace vestaro::tool
