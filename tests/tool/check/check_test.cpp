// `vestaro check` run as a user runs it, over a small game with one of each sheet problem, and its
// report held against what the plug-in itself stores and paints for the same game.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bmp_file.h"
#include "compose/wardrobe_pass.h"
#include "fake_host.h"
#include "game_data.h"
#include "host/host_interface.h"
#include "png_writer.h"
#include "rules/equip_slot.h"
#include "rules/rule_loader.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// A sheet of `rows` pose rows: index `ink` everywhere except a transparent left margin, in a palette
// whose entry i is (i, tint, 0).
standin::Picture sheet(std::int32_t rows, std::uint8_t ink, std::uint8_t tint = 0) {
    // Width 144 is one pose wide and each row is 48 pixels tall, so sheet(1, ink) is 144 x 48 and
    // holds 6912 indices.
    standin::Picture picture;
    picture.width = 144;
    picture.height = 48 * rows;
    picture.indices.assign(static_cast<std::size_t>(picture.width * picture.height), ink);
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < 8; ++x) picture.indices[static_cast<std::size_t>(y * 144 + x)] = 0;
    picture.paletteSize = 16;
    // Every entry gets the same green, `tint`, so sheet(1, 5, 99) differs from a tint-0 sheet in
    // each entry, index 5 among them, which its pixels use.
    for (std::size_t i = 0; i < 16; ++i)
        picture.palette[i] = PaletteColor{static_cast<std::uint8_t>(i), tint, 0, 255};
    return picture;
}

// Battler sets: 1 body; 2 armour whose pose 5 reads a row past its one-row sheet and whose pose 7
// is of another kind (a hole where the body paints); 3 a helmet whose sheet exists only as
// "helm.png" while the set names "Helm"; 4 a cape whose sheet does not decode; 5 a shield in another
// palette; 6 a sword whose sheet is missing outright.
const char* const gameJson = R"({
  "itemCount": 20,
  "items": [{"id": 2, "name": "Iron Plate", "slot": "ARMOR"}],
  "battlerSetCount": 8,
  "battlerSets": [
    {"id": 1, "name": "Body", "sheet": "body", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
    {"id": 2, "name": "Armour", "sheet": "armour", "poses": [0,0,0,0,0,3,0,{"kind":1},0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
    {"id": 3, "name": "Helmet", "sheet": "Helm", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
    {"id": 4, "name": "Cape", "sheet": "cape", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
    {"id": 5, "name": "Shield", "sheet": "shield", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
    {"id": 6, "name": "Sword", "sheet": "sword", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}
  ],
  "heroes": [{"id": 1, "name": "Ada", "battlerSet": 1}, {"id": 2, "name": "Bo", "battlerSet": 1}],
  "party": [
    {"hero": 1, "equipment": {"armor": 2, "helmet": 3, "accessory": 4, "shield": 5, "weapon": 6}},
    null,
    {"hero": 2, "equipment": {"armor": 2, "weapon": 7}}
  ]
})";

const char* const rules =
    "name,items,slot,note,set,layer,note,heroes\n"
    "shield,5,SHIELD,,5,3,,1\n"
    "armour,2,ARMOR,,2,1,,1\n"
    "helm,3,HELMET,,3,2,,1\n"
    "cape,4,ACCESSORY,,4,-1,,1\n"
    "sword,\"6;7\",WEAPON,,6,4,,1\n"
    "armour again,2,ARMOR,x,2,1,y,1\n"
    "typo,3,helmet,,3,2,,1\n";

// The plug-in's pass over the game in the current folder, its rule file loaded as at start-up, with
// the party member alone at position 0, through the host, which records what the pass loads.
void passOfThePlugin(const standin::GameData& game, const standin::PartyEntry& member, fake::FakeHost& host) {
    // Copies the game into the fake host: the counts first, then each battler set's poses, then
    // each hero's template set.
    host.setBattlerSetCount(game.battlerSetCount);
    host.setItemCount(game.itemCount);
    for (const standin::BattlerSetEntry& set : game.battlerSets) {
        std::vector<fake::Pose> poses;
        for (const standin::PoseEntry& pose : set.poses) poses.push_back({pose.sheet, pose.row, pose.kind});
        host.setBattlerSet(set.id, poses);
    }
    for (const standin::HeroEntry& hero : game.heroes) host.setHeroTemplate(hero.id, hero.battlerSet);
    // Only `member` becomes a party hero, at position 0, whatever position it has in game.json, so
    // each pass paints one hero alone.
    HeroRecord& hero = host.addHero(member.hero);
    hero.weapon = member.equipment.weapon;
    hero.shield = member.equipment.shield;
    hero.armor = member.equipment.armor;
    hero.helmet = member.equipment.helmet;
    hero.accessory = member.equipment.accessory;
    host.setPartyMember(0, &hero);

    // loadRules and applyWardrobe reach the game through the bound host, so binding comes first.
    // The store is cleared before and after so that no rules pass from one run to the next, and
    // the host is unbound before the caller's `host` can go out of scope.
    bindHost(&host.table());
    ruleStore().clear();
    loadRules();
    applyWardrobe();
    ruleStore().clear();
    bindHost(nullptr);
}

// Each test gets a fresh game folder in folder_ with what SetUp writes. Set 6's sheet "sword" is
// never written, so it is missing.
class CheckRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheets' inks equal their battler set ids (body 1, armour 2, helm 3, shield 5), so
        // each set paints its own index.
        writeSheet("body", sheet(1, 1));
        writeSheet("armour", sheet(1, 2));
        // Written as helm.png while set 3 names sheet "Helm", so the two differ only in letter
        // case.
        writeSheet("helm", sheet(1, 3));
        writeSheet("shield", sheet(1, 5, 99));
        // Plain text under a .png name, so decoding the cape's sheet fails.
        folder_.addFile("BattleCharSet/cape.png", "not a picture at all");
        folder_.addFile("game.json", gameJson);
        folder_.addFile("OndrelPlugins/Vestaro.csv", rules);
    }

    void writeSheet(const std::string& name, const standin::Picture& picture) {
        // create_directories leaves an existing folder alone, so calling it once per sheet is
        // harmless.
        folder_.addFolder("BattleCharSet");
        std::string problem;
        ASSERT_TRUE(standin::writePalettePng(folder_.path() / "BattleCharSet" / (name + ".png"), picture, problem))
            << problem;
    }

    json checkJson() {
        // The game folder is both the working directory and the argument; exit status 1 is
        // expected because this game has findings.
        const ToolRun run = runTool(folder_.path(), {"check", folder_.path().string(), "--json"});
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        // json::parse throws on output that is not JSON, so the test then fails with an exception.
        return json::parse(run.out);
    }

    // The findings whose message holds `text`.
    // The ids of a list of {"id", "name"} objects.
    static json ids(const json& named) {
        // Keeps the entries' order, so a comparison with the plug-in's vectors checks the order as
        // well.
        json list = json::array();
        for (const json& entry : named) list.push_back(entry["id"]);
        return list;
    }

    static std::vector<json> findingsWith(const json& report, const std::string& text) {
        std::vector<json> found;
        // A plain substring search over the messages; the callers then check the count, which
        // catches a text that matches more than one finding.
        for (const json& finding : report["findings"])
            if (finding["message"].get<std::string>().find(text) != std::string::npos) found.push_back(finding);
        return found;
    }

    fake::TempGameFolder folder_;
};

TEST_F(CheckRun, RulesAndRowsAreWhatThePluginStores) {
    const json report = checkJson();

    // The plug-in's own load of the same file, with the game's counts.
    fake::FakeHost host;
    // The counts equal game.json's, 8 sets and 20 items, so the loader judges ids against the same
    // bounds check does.
    host.setBattlerSetCount(8);
    host.setItemCount(20);
    bindHost(&host.table());
    RuleStore& store = ruleStore();
    store.clear();
    loadRules();
    bindHost(nullptr);

    ASSERT_EQ(report["rules"].size(), store.size());
    std::size_t i = 0;
    // The report's rules are compared by index i, so the store's iteration order must equal the
    // report's order.
    for (const WardrobeRule& rule : store) {
        const json& reported = report["rules"][i++];
        EXPECT_EQ(reported["layer"], rule.layer);
        // slotKeywords is indexed by the slot enum's value to give the keyword text that the
        // report uses.
        EXPECT_EQ(reported["slot"], std::string(slotKeywords[static_cast<std::size_t>(rule.slot)]));
        EXPECT_EQ(reported["paintBattlerSet"]["id"], rule.paintBattlerSet);
        EXPECT_EQ(ids(reported["heroBattlerSets"]), json(rule.heroBattlerSets));
        EXPECT_EQ(ids(reported["items"]), json(rule.itemIds));
    }
    store.clear();
    EXPECT_EQ(report["rules"][1]["lines"], json({3, 7}));  // the armour rule, given twice
    EXPECT_EQ(report["rules"][1]["paintBattlerSet"]["name"], "Armour");
    EXPECT_EQ(report["rules"][1]["items"][0], json({{"id", 2}, {"name", "Iron Plate"}}));

    // Rows 2 to 6 stored, 7 a duplicate, 8 dropped.
    std::vector<std::tuple<int, int, std::string>> runs;
    for (const json& run : report["rows"]) runs.emplace_back(run["firstLine"], run["lastLine"], run["outcome"]);
    EXPECT_EQ(runs, (std::vector<std::tuple<int, int, std::string>>{
                        {2, 6, "stored"}, {7, 7, "duplicate"}, {8, 8, "dropped"}}));
    EXPECT_EQ(report["rows"][2]["code"], "V102");
    EXPECT_THAT(report["rows"][2]["reason"].get<std::string>(), HasSubstr("did you mean \"HELMET\""));
}

TEST_F(CheckRun, LayerStacksAreWhatThePluginPaints) {
    const json report = checkJson();
    ASSERT_EQ(report["party"].size(), 2u);

    // The plug-in's pass over the same game through a host that records every sheet it loads: each
    // battler set has a sheet of its own, so the loads of one hero are its layers, bottom to top,
    // leaving out the sets whose sheet is missing.
    const standin::GameData game = standin::parseGameData(gameJson, "game.json");
    // Maps each load path back to its set id; this works only because no two sets share a sheet.
    std::map<std::string, std::int32_t> setOfSheet;
    for (const standin::BattlerSetEntry& set : game.battlerSets)
        setOfSheet["BattleCharSet/" + set.sheet + ".png"] = set.id;

    for (const json& member : report["party"]) {
        fake::FakeHost host;
        // position indexes game.party, whose entry 1 is null, so the report's positions are 0 and
        // 2 and the dereference only meets filled entries.
        passOfThePlugin(game, *game.party[member["position"].get<std::size_t>()], host);

        std::vector<std::int32_t> painted;
        for (const fake::Load& load : host.loads()) painted.push_back(setOfSheet.at(load.path));
        std::vector<std::int32_t> reported;
        for (const json& layer : member["layers"]) {
            const std::int32_t id = layer["battlerSet"]["id"];
            // Sets 3 and 6 are in the report's stack but load nothing in the plug-in, because
            // helm.png does not match "Helm" and no sword sheet exists; set 4's cape, though
            // undecodable, is still a load that the host records.
            if (id != 3 && id != 6) reported.push_back(id);  // sets 3 and 6 have no sheet file
        }
        EXPECT_EQ(reported, painted) << "party position " << member["position"];
    }
    std::vector<std::int32_t> firstLayers;
    for (const json& layer : report["party"][0]["layers"]) firstLayers.push_back(layer["battlerSet"]["id"]);
    // The cape has layer -1 and so lies below the body; armour 1, helm 2, shield 3 and sword 4
    // follow in layer order.
    EXPECT_EQ(firstLayers, (std::vector<std::int32_t>{4, 1, 2, 3, 5, 6}));
    EXPECT_EQ(report["party"][0]["layers"][0],
              json::parse(R"({"battlerSet": {"id": 4, "name": "Cape"}, "own": false, "layer": -1,
                              "slot": "ACCESSORY", "ruleLine": 5})"));
    EXPECT_EQ(report["party"][0]["layers"][1],
              json::parse(R"({"battlerSet": {"id": 1, "name": "Body"}, "own": true, "layer": null,
                              "slot": null, "ruleLine": null})"));
    // Bo wears armour 2 and weapon 7; with his body that makes 3 layers, weapon 7 painting set 6
    // through the "6;7" rule.
    EXPECT_EQ(report["party"][1]["layers"].size(), 3u);
    EXPECT_EQ(report["party"][1]["position"], 2);
    EXPECT_EQ(report["party"][1]["hero"], json::parse(R"({"id": 2, "name": "Bo"})"));
    EXPECT_EQ(report["party"][1]["equipment"]["armor"], json::parse(R"({"id": 2, "name": "Iron Plate"})"));
}

TEST_F(CheckRun, EverySheetProblemIsFound) {
    const json report = checkJson();

    // The letter-case mismatch is an error, and its message and hint name the file as it is
    // spelled on disk.
    const auto caseOnly = findingsWith(report, "sheet \"Helm\" is missing");
    ASSERT_EQ(caseOnly.size(), 1u);
    EXPECT_EQ(caseOnly[0]["severity"], "error");
    EXPECT_THAT(caseOnly[0]["message"].get<std::string>(),
                HasSubstr("BattleCharSet\\helm.png differs only in letter case"));
    EXPECT_THAT(caseOnly[0]["hint"].get<std::string>(), HasSubstr("rename helm.png"));

    const auto missing = findingsWith(report, "sheet \"sword\" is missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_THAT(missing[0]["message"].get<std::string>(), Not(HasSubstr("letter case")));

    const auto broken = findingsWith(report, "cannot be decoded");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0]["file"], "BattleCharSet\\cape.png");

    // Pose 5 of set 2 reads row 3, past the armour sheet's single row.
    const auto outside = findingsWith(report, "takes pose 5 from row 3");
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0]["file"], "BattleCharSet\\armour.png");

    const auto palette = findingsWith(report, "whose palette differs at the index 5");
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0]["file"], "BattleCharSet\\shield.png");

    // Armour paints nothing in pose 5 (row outside) and pose 7 (another kind) where the body does.
    const auto holes = findingsWith(report, "battler set 2 \"Armour\" paints nothing in poses 5, 7");
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0]["line"], 3);
    EXPECT_EQ(holes[0]["file"], "OndrelPlugins\\Vestaro.csv");

    const auto duplicate = findingsWith(report, "same rule as line 3");
    ASSERT_EQ(duplicate.size(), 1u);
    EXPECT_EQ(duplicate[0]["line"], 7);
}

TEST_F(CheckRun, TextReportIsGroupedAndNamesEachFinding) {
    const ToolRun run = runTool(folder_.path(), {"check", folder_.path().string()});
    EXPECT_EQ(run.exitStatus, 1);
    // Row runs are grouped as in the JSON "rows" entries, and the footer counts the 7 rows after
    // the header.
    EXPECT_THAT(run.out, HasSubstr("Rule file OndrelPlugins\\Vestaro.csv:\n"
                                   "  lines 2-6: stored\n"
                                   "  line 7: same rule as line 3 [V106]\n"
                                   "  line 8: dropped: slot \"helmet\" is not a slot keyword (did you "
                                   "mean \"HELMET\"?) [V102]\n"
                                   "  7 rows after the header\n"));
    EXPECT_THAT(run.out, HasSubstr("Rules, in the order the plug-in walks them"));
    EXPECT_THAT(run.out, HasSubstr("wearing ARMOR 2 \"Iron Plate\" (lines 3, 7)"));
    EXPECT_THAT(run.out, HasSubstr("position 0: hero 1 \"Ada\", battler set 1 \"Body\""));
    EXPECT_THAT(run.out, HasSubstr("wears weapon 6, shield 5, armor 2 \"Iron Plate\","));
    // The location is file:line:column; "typo,3," is 7 characters long, so "helmet" starts at
    // column 8 and the caret line underlines its six letters.
    EXPECT_THAT(run.out,
                HasSubstr("  OndrelPlugins\\Vestaro.csv:8:8: error V102: slot \"helmet\" is not a slot "
                          "keyword (did you mean \"HELMET\"?); the row is dropped\n"
                          "    column C \"slot\" of line 8:\n"
                          "      typo,3,helmet,,3,2,,1\n"
                          "             ^~~~~~\n"
                          "    what to do: write HELMET exactly"));
    // runTool's output is not a terminal, so the default colour setting writes no escape codes.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no colour when not on a terminal";
}

// A game whose one rule is right; `rules` replaces its rule file.
void writeSmallGame(fake::TempGameFolder& folder, const std::string& ruleFile = "h\nhat,3,HELMET,,2,1,,1\n") {
    folder.addFolder("BattleCharSet");
    std::string problem;
    ASSERT_TRUE(standin::writePalettePng(folder.path() / "BattleCharSet" / "body.png", sheet(1, 1), problem));
    ASSERT_TRUE(standin::writePalettePng(folder.path() / "BattleCharSet" / "hat.png", sheet(1, 2), problem));
    // Set 2 "hat" is painted by the one rule, for battler set 1 wearing item 3 as HELMET, and the
    // only hero has set 1 and wears item 3 as a helmet, so the default rule file leaves the game
    // without findings.
    folder.addFile("game.json", R"({"itemCount": 3, "battlerSetCount": 2, "battlerSets": [
        {"id": 1, "sheet": "body", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
        {"id": 2, "sheet": "hat", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}],
      "heroes": [{"id": 1, "battlerSet": 1}], "party": [{"hero": 1, "equipment": {"helmet": 3}}]})");
    folder.addFile("OndrelPlugins/Vestaro.csv", ruleFile);
}

// Two heroes wear the hat; its rules name battler set 1 only, or both, or a set no one has.
TEST(Check, GearARulePaintsOnlyForOthersIsToldWithTheRuleAndTheHero) {
    const struct {
        const char* rules;
        bool told;
    } cases[] = {
        {"h\nhat,3,HELMET,,2,1,,1\n", true},
        {"h\nhat,3,HELMET,,2,1,,\"1;2\"\n", false},
        {"h\nhat,3,HELMET,,2,1,,1\nhat for Bo,3,HELMET,,2,2,,2\n", false},
        {"h\nhat,3,ARMOR,,2,1,,1\n", false},  // another slot: not the hat Bo wears
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules);
        fake::TempGameFolder folder;
        writeSmallGame(folder, c.rules);
        // Written again after writeSmallGame so that a second hero, Bo with battler set 2, wears
        // the hat as well.
        folder.addFile("game.json", R"({"itemCount": 3, "battlerSetCount": 2, "battlerSets": [
            {"id": 1, "sheet": "body", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
            {"id": 2, "sheet": "hat", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}],
          "heroes": [{"id": 1, "name": "Ada", "battlerSet": 1}, {"id": 2, "name": "Bo", "battlerSet": 2}],
          "party": [{"hero": 1, "equipment": {"helmet": 3}}, {"hero": 2, "equipment": {"helmet": 3}}]})");
        const ToolRun run = runTool(folder.path(), {"check", ".", "--json"});
        const json report = json::parse(run.out);
        std::vector<json> told;
        for (const json& finding : report["findings"])
            if (finding["code"] == "V117") told.push_back(finding);
        // Only the first case leaves Bo without the hat: "1;2" lists his set, the second row
        // covers set 2, and an ARMOR rule does not match an item worn as a helmet.
        if (!c.told) {
            EXPECT_TRUE(told.empty()) << report["findings"].dump(2);
            continue;
        }
        ASSERT_EQ(told.size(), 1u) << report["findings"].dump(2);
        EXPECT_EQ(told[0]["line"], 2);
        EXPECT_EQ(told[0]["message"],
                  "2 \"Bo\" (party position 1) wears 3 as HELMET; line 2 paints it for battler set 1 but "
                  "not for the hero's battler set 2, so the hero is drawn without it");
        EXPECT_THAT(told[0]["hint"].get<std::string>(), HasSubstr("add 2 to the hero battler sets of line 2"));
        EXPECT_THAT(told[0]["hint"].get<std::string>(), HasSubstr("\"1;2\""));
    }
}

TEST(Check, CleanGameHasNoFindings) {
    fake::TempGameFolder folder;
    writeSmallGame(folder);
    const ToolRun run = runTool(folder.path(), {"check", ".", "--json"});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    const json report = json::parse(run.out);
    EXPECT_TRUE(report["findings"].empty()) << report["findings"].dump(2);
    // Two layers: the hero's own body and the hat.
    EXPECT_EQ(report["party"][0]["layers"].size(), 2u);
}

// A warning (V106, the repeated row) and an info (V114, a rule for battler set 2, which no hero
// uses): what is told, and what sets the exit status.
TEST(Check, FindingsCanBeAcceptedAndTheExitLevelChosen) {
    const std::string ruleFile = "h\nhat,3,HELMET,,2,1,,1\nhat again,3,HELMET,,2,1,,1\nx,3,HELMET,,1,1,,2\n";
    // With --error-on error only errors count, and V106 is a warning and V114 an info, so the
    // status is 0. Ignores from the command line and from the settings file add up: the last case
    // ignores both codes, so ignored is 2 and nothing raises the status.
    const struct {
        std::vector<std::string> options;
        std::string settings;  // OndrelPlugins/vestaro-check.json; empty: none
        int exitStatus;
        std::vector<std::string> codes;
        int ignored;
    } cases[] = {
        {{}, "", 1, {"V106", "V114"}, 0},
        {{"--error-on", "warning"}, "", 1, {"V106", "V114"}, 0},
        {{"--error-on", "error"}, "", 0, {"V106", "V114"}, 0},
        {{"--ignore", "V106"}, "", 1, {"V114"}, 1},
        {{"--ignore", "V106,V114"}, "", 0, {}, 2},
        {{"--ignore", "V114", "--error-on", "warning"}, "", 1, {"V106"}, 1},
        {{}, R"({"ignore": ["V106"]})", 1, {"V114"}, 1},
        {{"--ignore", "V114"}, R"({"ignore": ["V106"]})", 0, {}, 2},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so a settings file written for one case does not reach the
        // next.
        fake::TempGameFolder folder;
        writeSmallGame(folder, ruleFile);
        if (!c.settings.empty()) folder.addFile("OndrelPlugins/vestaro-check.json", c.settings);
        std::vector<std::string> arguments{"check", ".", "--json"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ToolRun run = runTool(folder.path(), arguments);
        SCOPED_TRACE(::testing::PrintToString(arguments) + " " + c.settings);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        const json report = json::parse(run.out);
        std::vector<std::string> codes;
        for (const json& finding : report["findings"]) codes.push_back(finding["code"]);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(report["summary"]["ignored"], c.ignored);
        EXPECT_EQ(report["summary"]["exitStatus"], c.exitStatus);
    }
}

TEST(Check, ColourOnlyWhenAskedOrOnATerminal) {
    fake::TempGameFolder folder;
    // "Helmet" is not the exact keyword, so the run reports a V102 error that the colour cases can
    // look for.
    writeSmallGame(folder, "h\nhat,3,Helmet,,2,1,,1\n");
    const ToolRun coloured = runTool(folder.path(), {"check", ".", "--color", "always"});
    // --color always writes escape codes even into a pipe; "auto" acts like "never" here because
    // the output is not a terminal.
    EXPECT_THAT(coloured.out, HasSubstr("\x1b[1;31merror\x1b[0m"));
    for (const char* when : {"never", "auto"}) {
        const ToolRun plain = runTool(folder.path(), {"check", ".", "--color", when});
        EXPECT_EQ(plain.exitStatus, 1);
        EXPECT_THAT(plain.out, HasSubstr(": error V102: "));
        EXPECT_EQ(plain.out.find('\x1b'), std::string::npos) << when;
    }
}

TEST(Check, ASettingsFileThatCannotBeUsedIsAUsageError) {
    const struct {
        std::string settings;
        std::string message;
    } cases[] = {
        {"{\"ignore\": [\"V106\"",
         R"(OndrelPlugins/vestaro-check.json: not a JSON object; write {"ignore": ["V106", "V114"]})"},
        {R"({"ignore": "V106"})", "ignore must be an array; write"},
        {R"({"ignore": ["V1060"]})", "\"V1060\" is not a finding code, such as V106; vestaro explain lists them all"},
        {R"({"accept": ["V106"]})", "unknown member \"accept\""},
        // Not a file: a folder of that name (a FIFO and a file too large are in the hostile table).
        {"", "OndrelPlugins/vestaro-check.json: cannot be read (it is a folder, not a file); make it "
             R"(a file that lists the accepted codes, e.g. {"ignore": ["V106"]})"},
    };
    for (const auto& c : cases) {
        fake::TempGameFolder folder;
        writeSmallGame(folder);
        // An empty settings string means that a folder, not a file, takes the settings path.
        if (c.settings.empty())
            folder.addFolder("OndrelPlugins/vestaro-check.json");
        else
            folder.addFile("OndrelPlugins/vestaro-check.json", c.settings);
        const ToolRun run = runTool(folder.path(), {"check", "."});
        // Status 2 with nothing on standard output: the settings problem ends the run before any
        // report is written.
        EXPECT_EQ(run.exitStatus, 2) << c.settings;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(run.out, "");
    }
}

TEST(Check, AStripOutsideItsSheetIsToldInTheSheetsTerms) {
    const struct {
        std::int32_t width, height, row;
        const char* message;
        const char* hint;
    } cases[] = {
        // A sheet one pixel wide holds no whole strip however tall it is.
        {1, 16384, 0,
         "battler set 1 takes poses 0-31 from row 0, but the sheet is 1 x 16384 pixels, narrower than "
         "a pose (144 pixels); only the part inside the sheet is painted",
         "make the sheet at least 144 pixels wide"},
        {144, 100, 5,
         "battler set 1 takes poses 0-31 from row 5, but the sheet is 144 x 100 pixels (2 whole rows "
         "of 144 x 48); only the part inside the sheet is painted",
         "use rows 0 to 1 in game.json, or extend the sheet"},
        {200, 47, 0,
         "battler set 1 takes poses 0-31 from row 0, but the sheet is 200 x 47 pixels (0 whole rows "
         "of 144 x 48); only the part inside the sheet is painted",
         "make the sheet at least 144 x 48 pixels"},
    };
    // 144 x 100 holds 100 / 48 = 2 whole rows, so row 5 lies outside and the hint offers rows 0 to
    // 1; a sheet 47 pixels tall holds 0 whole rows, and one 1 pixel wide is narrower than a pose.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fake::TempGameFolder folder;
        folder.addFolder("BattleCharSet");
        standin::Picture picture;
        picture.width = c.width;
        picture.height = c.height;
        // Every index is 1 in a two-entry palette, so the strip outside the sheet is the only
        // thing to report.
        picture.indices.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 1);
        picture.paletteSize = 2;
        std::string problem;
        ASSERT_TRUE(standin::writePalettePng(folder.path() / "BattleCharSet" / "body.png", picture, problem))
            << problem;
        // All 32 poses take the same row, which the message reports as poses 0-31.
        std::string poses = std::to_string(c.row);
        for (int p = 1; p < 32; ++p) poses += "," + std::to_string(c.row);
        folder.addFile("game.json", R"({"itemCount": 0, "battlerSetCount": 1, "battlerSets": [{"id": 1, "sheet": "body", "poses": [)" + poses +
                                        R"(]}], "heroes": [{"id": 1, "battlerSet": 1}], "party": [{"hero": 1}]})");
        // A rule file holding only its header, so no rule finding joins the sheet finding.
        folder.addFile("OndrelPlugins/Vestaro.csv", "h\n");
        const ToolRun run = runTool(folder.path(), {"check", ".", "--json"});
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        const json report = json::parse(run.out);
        ASSERT_EQ(report["findings"].size(), 1u) << report["findings"].dump(2);
        EXPECT_EQ(report["findings"][0]["message"], c.message);
        EXPECT_EQ(report["findings"][0]["hint"], c.hint);
    }
}

TEST(Check, IndicesPastASheetsPaletteAreTold) {
    fake::TempGameFolder folder;
    folder.addFolder("BattleCharSet");
    std::string problem;
    ASSERT_TRUE(standin::writePalettePng(folder.path() / "BattleCharSet" / "hat.png", sheet(1, 2), problem));
    // A body sheet with a palette of four entries, whose strip also holds indices 9 and 6; index 200
    // lies below the strip, where nothing is painted from.
    const standin::Picture body = sheet(2, 1);
    fake::BmpFile bmp;
    bmp.width = body.width;
    bmp.height = body.height;
    // Only the first four palette entries are kept and declared, so indices 6, 9 and 200 all lie
    // past it.
    bmp.palette.assign(body.palette.begin(), body.palette.begin() + 4);
    bmp.declaredColours = 4;
    fake::Bytes indices = body.indices;
    indices.at(10 * 144 + 20) = 9;
    indices.at(30 * 144 + 100) = 6;
    indices.at(60 * 144 + 50) = 200;
    bmp.pixels = fake::packedRows(indices, bmp.width, bmp.height, 8, false);
    const fake::Bytes file = fake::bmpBytes(bmp);
    // Saved as a .bmp while the set names the sheet "body" with no extension; the finding names
    // the .bmp file.
    folder.addFile("BattleCharSet/body.bmp", std::string(file.begin(), file.end()));
    folder.addFile("game.json", R"({"itemCount": 3, "battlerSetCount": 2, "battlerSets": [
        {"id": 1, "sheet": "body", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
        {"id": 2, "sheet": "hat", "poses": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}],
      "heroes": [{"id": 1, "battlerSet": 1}], "party": [{"hero": 1, "equipment": {"helmet": 3}}]})");
    folder.addFile("OndrelPlugins/Vestaro.csv", "h\nhat,3,HELMET,,2,1,,1\n");

    const ToolRun run = runTool(folder.path(), {"check", ".", "--json"});
    EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
    const json report = json::parse(run.out);
    ASSERT_EQ(report["findings"].size(), 1u) << report["findings"].dump(2);
    const json& finding = report["findings"][0];
    EXPECT_EQ(finding["severity"], "warning");
    EXPECT_EQ(finding["file"], "BattleCharSet\\body.bmp");
    EXPECT_EQ(finding["message"],
              "the poses painted from this sheet use palette index 6, but its palette has 4 entries "
              "(indices 0-3): the host draws such pixels in an undefined colour (indices past the "
              "palette: 6, 9)");
    EXPECT_THAT(finding["hint"].get<std::string>(), HasSubstr("indices below 4"));
}

// A hero drawn with its own battler set 1 and `layers` more that take the game's `sheets` sheets
// of the largest size in turn: layer i paints battler set 1 + i % sheets, whose 32 poses take rows
// 0 to 31 of sheet "Sheet<set>".
standin::GameData writeTurnTakingGame(fake::TempGameFolder& folder, int sheets, int layers) {
    standin::Picture large;
    large.width = 4096;
    large.height = 4096;
    // One byte per index, so 4096 x 4096 gives each sheet 16 MiB of pixels.
    large.indices.assign(std::size_t{4096} * 4096, 1);
    large.paletteSize = 2;
    std::string sets;
    folder.addFolder("BattleCharSet");
    for (int s = 1; s <= sheets; ++s) {
        std::string problem;
        EXPECT_TRUE(standin::writePalettePng(folder.path() / "BattleCharSet" / ("Sheet" + std::to_string(s) + ".png"),
                                             large, problem))
            << problem;
        std::string poses;
        // Pose p takes row p, so the 32 poses use rows 0 to 31 of each sheet.
        for (int p = 0; p < 32; ++p) poses += (p == 0 ? "" : ",") + std::to_string(p);
        sets += (s == 1 ? "" : ",") + std::string(R"({"id": )") + std::to_string(s) + R"(, "sheet": "Sheet)" +
                std::to_string(s) + R"(", "poses": [)" + poses + "]}";
    }
    const std::string gameText = R"({"itemCount": 1, "battlerSetCount": )" + std::to_string(sheets) +
                                 R"(, "battlerSets": [)" + sets + R"(], "heroes": [{"id": 1, "battlerSet": 1}],
        "party": [{"hero": 1, "equipment": {"weapon": 1}}]})";
    folder.addFile("game.json", gameText);
    std::string layerRules = "h\n";
    // Layer i paints set 1 + i % sheets: with 6 sheets, i = 1 paints set 2, i = 5 set 6 and i = 6
    // set 1, so the sets take turns through the stack.
    for (int i = 1; i <= layers; ++i)
        layerRules += "layer,1,WEAPON,," + std::to_string(1 + i % sheets) + "," + std::to_string(i) + ",,1\n";
    folder.addFile("OndrelPlugins/Vestaro.csv", layerRules);
    // Parsed from the same text that was written, so the plug-in's pass sees the game that check
    // reads.
    return standin::parseGameData(gameText, "game.json");
}

// How many sheets the plug-in's own pass over the game in the current folder loads, through a host
// that hands out a picture of the largest size for every load.
std::int64_t loadsOfThePass(const standin::GameData& game) {
    fake::FakeHost host;
    // Every load gets a full-size picture whatever its path, so the count depends only on the
    // order in which layers ask for sheets.
    host.setPictureReader([](const std::string&) { return fake::filledPicture(4096, 4096, 1); });
    passOfThePlugin(game, *game.party[0], host);
    // Counts every load, repeated loads included.
    return static_cast<std::int64_t>(host.loads().size());
}

// Four sheets of 16 MiB fill the plug-in's 64 MiB for a pass; past them, a sheet is loaded again
// each time a layer asks for it after another sheet past them. The loads told are the plug-in's.
TEST(Check, ABattleStartThatLoadsSheetsAgainIsToldWithItsLoads) {
    // In the 6-sheet case, 6 x 16 MiB = 96 MiB, past the 64 MiB budget. Over layers 1 to 40, set 5
    // comes at i = 4, 10, ..., 40 (7 times) and set 6 at i = 5, 11, ..., 35 (6 times), each time
    // loaded again, while the other four stay loaded: 4 + 7 + 6 = 17 loads.
    const struct {
        int sheets, layers;
        const char* again;  // V213's message, or null when each sheet is loaded once
    } cases[] = {
        {4, 40, nullptr},
        {5, 40, nullptr},  // the fifth stays in the one image the pass loads past its budget into
        // The finding row's example.
        {6, 40,
         "at every battle start the plug-in loads the party's 6 sheets 17 times: together they hold "
         "96 MiB of pixels, more than the 64 MiB it keeps loaded in one pass, so it loads a sheet "
         "again each time a layer asks for one it let go (sheet \"Sheet5\" 7 times and sheet "
         "\"Sheet6\" 6 times), and the player waits for every load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sheets) + " sheets, " + std::to_string(c.layers) + " layers");
        fake::TempGameFolder folder;
        const standin::GameData game = writeTurnTakingGame(folder, c.sheets, c.layers);
        const std::int64_t loads = loadsOfThePass(game);
        const ToolRun run = runTool(folder.path(), {"check", ".", "--json"});
        const json report = json::parse(run.out);
        std::vector<json> told;
        for (const json& finding : report["findings"])
            if (finding["code"] == "V213") told.push_back(finding);
        if (c.again == nullptr) {
            // Without repeats the pass loads each sheet once, so the loads equal the number of
            // sheets.
            EXPECT_EQ(loads, c.sheets);
            EXPECT_TRUE(told.empty()) << report["findings"].dump(2);
            continue;
        }
        ASSERT_EQ(told.size(), 1u) << report["findings"].dump(2);
        EXPECT_EQ(told[0]["severity"], "warning");
        EXPECT_EQ(told[0]["file"], "game.json");
        const std::string message = told[0]["message"];
        // The count in the message must equal the plug-in's own, as measured by loadsOfThePass.
        EXPECT_THAT(message, HasSubstr(std::to_string(c.sheets) + " sheets " + std::to_string(loads) + " times"));
        EXPECT_THAT(message, HasSubstr(c.again));
    }
}

TEST(Check, UsageErrorsExitWithTwo) {
    fake::TempGameFolder folder;
    // A hero here carries a member, "colour", that game.json does not allow, which is why a plain
    // "check ." is a usage error.
    folder.addFile("game.json", R"({"heroes": [{"id": 1, "battlerSet": 1, "colour": 3}]})");
    // rules-folder exists as a folder, so naming it with --rules is refused as not a file.
    folder.addFolder("rules-folder");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"check", "no-such-game"}, "cannot enter the game folder"},
        {{"check", "."}, "heroes[0].colour"},
        {{"check", ".", "--rules", "rules-folder"}, "--rules: rules-folder: is a folder, not a file"},
        {{"check", ".", "--rules", "absent.csv"}, "--rules: absent.csv: no such file"},
        {{"check", ".", "--no-such-option"}, "--no-such-option"},
        {{"check", ".", "--ignore", "V106,W1"}, "--ignore: \"W1\" is not a finding code"},
        {{"check", ".", "--error-on", "all"}, "--error-on: \"all\" is not a level"},
        {{"check", ".", "--color", "yes"}, "--color: \"yes\" is not auto, always or never"},
    };
    // Every case runs in the same folder and the same game.
    for (const auto& c : cases) {
        const ToolRun run = runTool(folder.path(), c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.arguments.back();
        EXPECT_THAT(run.err, HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace vestaro::tool
