// The dressing room as the tool writes it: the page's choices in its markup and the data its script
// reads, from whole runs of the built tool over the demo game and variations of it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using fake::contentOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class DressingRoom : public ::testing::Test {
protected:
    DressingRoom() {
        fs::create_directories(game());
        for (const char* part : {"game.json", "OndrelPlugins", "BattleCharSet"})
            fs::copy(fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo" / part, game() / part,
                     fs::copy_options::recursive);
    }
    fs::path game() const { return folder_.path() / "game"; }
    fs::path out() const { return folder_.path() / "out"; }
    void replaceInGame(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = contentOf(game() / file);
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        std::ofstream(game() / file, std::ios::binary) << text;
    }
    std::string page() const { return contentOf(out() / "dressing-room.html"); }
    // The data block's JSON as the script reads it.
    nlohmann::json data() const {
        const std::string html = page();
        const std::string open = "<script type=\"application/json\" id=\"dressing-room-data\">";
        const std::size_t start = html.find(open) + open.size();
        return nlohmann::json::parse(html.substr(start, html.find("</script>", start) - start));
    }
    // The values a select of the form offers, in its order.
    std::vector<std::string> offered(const std::string& name) const {
        const std::string html = page();
        const std::size_t start = html.find("<select name=\"" + name + "\"");
        const std::string select = html.substr(start, html.find("</select>", start) - start);
        std::vector<std::string> values;
        const std::regex value("<option value=\"([^\"]*)\">");
        for (std::sregex_iterator at(select.begin(), select.end(), value), end; at != end; ++at)
            values.push_back((*at)[1]);
        return values;
    }

    fake::TempGameFolder folder_;
};

TEST_F(DressingRoom, TheDemosRoomOffersEveryBodyAndItemAndTheRulesInTheOrderThePluginWalksThem) {
    const ToolRun run = runTool(folder_.path(), {"preview", game().string(), "--out", out().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json room = data();

    // The wardrobe's bodies, the party's first, and for each slot nothing, game.json's items of the
    // slot and the ids its rules name.
    EXPECT_EQ(offered("set"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(offered("weapon"), (std::vector<std::string>{"0", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(offered("helmet"), (std::vector<std::string>{"0", "26", "27", "28", "29"}));
    EXPECT_EQ(offered("accessory"), (std::vector<std::string>{"0", "31", "32", "33"}));
    EXPECT_THAT(page(), HasSubstr("<option value=\"33\">33 &quot;Thief&#39;s Ring&quot;</option>"));

    // The stored rules by layer, then slot code, then battler set painted: line 8 is dropped.
    std::vector<std::int64_t> lines;
    for (const nlohmann::json& rule : room["rules"]) lines.push_back(rule["line"]);
    EXPECT_EQ(lines, (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 17, 15, 16}));
    const nlohmann::json& staff = room["rules"][10];  // line 13: the slender build's oak staff
    EXPECT_EQ(staff["bodies"], nlohmann::json::array({2, 3}));
    EXPECT_EQ(staff["items"], nlohmann::json::array({13}));
    EXPECT_EQ(staff["paints"], 17);
    EXPECT_EQ(staff["row"]["before"], "Oak staff,13,WEAPON,Oak Staff,17,3,Mage and Rogue,");
    EXPECT_EQ(staff["row"]["sets"], nlohmann::json::array({2, 3}));
    EXPECT_EQ(staff["row"]["after"], "");
    ASSERT_EQ(room["droppedRows"].size(), 1u);
    EXPECT_EQ(room["droppedRows"][0]["line"], 8);
    EXPECT_EQ(room["droppedRows"][0]["slot"], 0);  // "Helmet" is no slot keyword
    EXPECT_EQ(room["droppedRows"][0]["items"], nlohmann::json::array({29}));
    EXPECT_THAT(room["droppedRows"][0]["why"].get<std::string>(), StartsWith("V102: "));
    EXPECT_EQ(room["lines"]["13"], "Oak staff,13,WEAPON,Oak Staff,17,3,Mage and Rogue,\"2;3\"");

    // Each body's pictures are the wardrobe's, one per battler set in the body's palette: the body
    // and every layer a rule paints on it.
    const std::string wardrobe = contentOf(out() / "wardrobe.html");
    for (const nlohmann::json& body : room["bodies"]) {
        for (const auto& [set, picture] : body["pictures"].items()) {
            EXPECT_THAT(wardrobe, HasSubstr("src=\"" + picture.get<std::string>() + "\"")) << set;
            EXPECT_TRUE(fs::is_regular_file(out() / picture.get<std::string>())) << picture;
        }
        EXPECT_EQ(body["rulesLeftOut"], 0);
    }
    EXPECT_EQ(room["bodies"][0]["pictures"].size(), 10u);  // the knight and the 9 sets rules paint on it

    // Until its script runs, the page says what it needs and links the wardrobe.
    EXPECT_THAT(page(), HasSubstr("<div class=\"box\" id=\"needs-script\">The dressing room needs its script, "
                                  "<code>dressing-room.js</code> beside this page"));
    EXPECT_THAT(page(), HasSubstr("<a href=\"wardrobe.html\">The wardrobe</a> shows every rule on every body "
                                  "without script."));

    // Linked from the report's top and the wardrobe, and listed among the files the run wrote.
    EXPECT_THAT(contentOf(out() / "index.html"), HasSubstr("<p><a href=\"dressing-room.html\">The dressing room</a>"));
    EXPECT_THAT(wardrobe, HasSubstr("&middot; <a href=\"dressing-room.html\">the dressing room</a></p>"));
    const std::string manifest = contentOf(out() / ".vestaro-manifest");
    for (const char* file : {"dressing-room.html", "dressing-room.js"})
        EXPECT_THAT(manifest, HasSubstr(" " + std::to_string(fs::file_size(out() / file)) + " " + file + "\n"));
}

// The page runs one script, from the report folder, and nothing else: game text that looks like
// markup or like the end of the data block stays text.
TEST_F(DressingRoom, GameTextStaysTextInTheMarkupAndTheData) {
    const std::string hostile = "</script><script>alert(1)</script><!-- & \"";
    replaceInGame("game.json", "\"Oak Staff, slender build\"", R"("</script><script>alert(1)</script><!-- & \"")");
    replaceInGame("game.json", "\"Aldric\"", "\"Al</script>dric\"");
    replaceInGame("OndrelPlugins/Vestaro.csv", "Oak staff,", "<b>Oak</b> staff,");
    const ToolRun run = runTool(folder_.path(), {"preview", game().string(), "--out", out().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = page();

    std::vector<std::string> scripts;
    for (std::size_t at = html.find("<script"); at != std::string::npos; at = html.find("<script", at + 1))
        scripts.push_back(html.substr(at, html.find('>', at) + 1 - at));
    EXPECT_EQ(scripts, (std::vector<std::string>{"<script src=\"dressing-room.js\" defer>",
                                                 "<script type=\"application/json\" id=\"dressing-room-data\">"}));
    std::size_t ends = 0;
    for (std::size_t at = html.find("</script>"); at != std::string::npos; at = html.find("</script>", at + 1)) ++ends;
    EXPECT_EQ(ends, 2u);
    EXPECT_THAT(html, HasSubstr("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src &#39;none&#39;; "
                                "script-src &#39;self&#39;; img-src &#39;self&#39;;"));
    EXPECT_THAT(html, Not(HasSubstr("http:")));
    EXPECT_THAT(html, Not(HasSubstr("https:")));
    EXPECT_THAT(html.substr(0, html.find("id=\"dressing-room-data\"")), Not(HasSubstr("Al</script>")));
    EXPECT_THAT(html, HasSubstr("Al&lt;/script&gt;dric (party position 0)"));

    // The texts come back whole from the data.
    const nlohmann::json room = data();
    EXPECT_EQ(room["rules"][10]["paintsText"], "17 \"" + hostile + "\"");
    EXPECT_EQ(room["rules"][10]["row"]["before"], "<b>Oak</b> staff,13,WEAPON,Oak Staff,17,3,Mage and Rogue,");
    EXPECT_EQ(room["bodies"][0]["wornBy"][0], "Al</script>dric (party position 0)");
    // The script is the tool's own, the same in every report.
    EXPECT_THAT(contentOf(out() / "dressing-room.js"), HasSubstr("function planLayers(rules, outfit)"));
    EXPECT_THAT(contentOf(out() / "dressing-room.js"), HasSubstr("textContent"));
    EXPECT_THAT(contentOf(out() / "dressing-room.js"), Not(HasSubstr("innerHTML")));
}

// Past the wardrobe's 1,000 cells, a body says how many of its rules the page lacks; past 1,000
// items, a slot says how many it does not offer.
TEST_F(DressingRoom, PastTheLimitsTheRoomCountsWhatItLeavesOut) {
    replaceInGame("game.json", "\"itemCount\": 40", "\"itemCount\": 2000");
    std::ofstream rules(game() / "OndrelPlugins" / "Vestaro.csv", std::ios::binary | std::ios::trunc);
    rules << "name,items,slot,note,paints,layer,note,bodies\n";
    for (int layer = 0; layer < 1001; ++layer) rules << "r," << 1 + layer << ",WEAPON,,9," << layer << ",,1\n";
    rules.close();
    const ToolRun run = runTool(folder_.path(), {"preview", game().string(), "--out", out().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json room = data();
    ASSERT_EQ(room["bodies"].size(), 1u);
    EXPECT_EQ(room["bodies"][0]["rulesLeftOut"], 1);
    EXPECT_EQ(room["rules"].size(), 1000u);
    EXPECT_EQ(room["rules"].back()["line"], 1001);  // the walk's last is the one left out
    EXPECT_EQ(offered("weapon").size(), static_cast<std::size_t>(1000));
    EXPECT_EQ(offered("weapon").back(), "999");
    // The rule left out names the last item: no rule on the page names it.
    EXPECT_NE(page().find("<p class=\"note\">1 more weapon item is not offered"), std::string::npos);
}

}  // namespace
}  // namespace vestaro::tool
