// Runs the real tool binary over a small game made here, so that the plug-in module is loaded and
// bound as a host would do it, and compares every written pixel with what the rules ask for.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "picture_loader.h"
#include "png_writer.h"
#include "printable_text.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using standin::Picture;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::int32_t poseWidth = 144;
constexpr std::int32_t poseHeight = 48;

struct Pose {
    std::string sheet;
    std::int32_t row = 0;
    int kind = 0;
};

struct Set {
    std::int32_t id;
    std::string name;
    std::vector<Pose> poses;
};

// Sheet k: inside an off-centre box, indices 1 + 3k .. 3 + 3k with holes of index 0; outside, 0.
// Rows differ, so a wrong row shows; the box is off-centre, so a missing mirror shows.
Picture sheetPicture(int k, std::int32_t rows) {
    Picture picture;
    picture.width = poseWidth;
    picture.height = poseHeight * rows;
    picture.indices.resize(static_cast<std::size_t>(picture.width * picture.height));
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const std::int32_t inRow = y % poseHeight;
            const bool inside = x >= 10 + 15 * k && x < 100 + 10 * k && inRow >= 5 + 3 * k && inRow < 40 + k;
            const bool hole = (x + y + k) % 4 == 0;
            picture.indices[static_cast<std::size_t>(y * picture.width + x)] =
                inside && !hole ? static_cast<std::uint8_t>(1 + 3 * k + (x * 7 + y * 13) % 3) : 0;
        }
    }
    picture.paletteSize = 32;
    for (std::size_t i = 0; i < 32; ++i)
        picture.palette[i] = PaletteColor{static_cast<std::uint8_t>(40 * k), static_cast<std::uint8_t>(8 * i),
                                          static_cast<std::uint8_t>(255 - 8 * i), 255};
    return picture;
}

// The fixture game: its sheets, battler sets, heroes, party and rules.
class FixtureGame {
public:
    explicit FixtureGame(const fs::path& folder) : folder_(folder) {
        sheets_.emplace("body", sheetPicture(0, 2));
        sheets_.emplace("body2", sheetPicture(1, 1));
        sheets_.emplace("cloak", sheetPicture(2, 1));
        sheets_.emplace("helm", sheetPicture(3, 2));
        sheets_.emplace("sword", sheetPicture(4, 1));

        std::vector<Pose> body;
        for (std::int32_t p = 0; p < 32; ++p) body.push_back({"body", p % 2, 0});
        body[5].kind = 1;           // not a sheet strip
        body[6].sheet = "";         // no sheet
        body[7].sheet = "ghost";    // no such file
        body[8].sheet = "broken";   // a file that does not decode
        std::vector<Pose> body2(32, Pose{"body2", 0, 0});
        body2[0] = Pose{"helm", 0, 1};  // skipped when the palette is chosen, too
        std::vector<Pose> helm;
        for (std::int32_t p = 0; p < 20; ++p) helm.push_back({"helm", 1 - p % 2, 0});
        sets_ = {{1, "body", body},
                 {2, "cloak", std::vector<Pose>(32, Pose{"cloak", 0, 0})},
                 {3, "helm", helm},
                 {4, "sword", std::vector<Pose>(32, Pose{"sword", 0, 0})},
                 {5, "body2", body2},
                 {6, "shield", std::vector<Pose>(32, Pose{"sword", 0, 0})}};
    }

    void write() const {
        fs::create_directories(folder_ / "BattleCharSet");
        fs::create_directories(folder_ / "OndrelPlugins");
        for (const auto& [name, picture] : sheets_) {
            std::string problem;
            if (!standin::writePalettePng(folder_ / "BattleCharSet" / (name + ".png"), picture, problem))
                throw std::runtime_error(problem);
        }
        std::ofstream(folder_ / "BattleCharSet" / "broken.xyz") << "not a picture";
        std::ofstream(folder_ / "OndrelPlugins" / "Vestaro.csv", std::ios::binary)
            << "name,items,slot,note,paint,layer,note,heroes\n"
               "cloak,7,ARMOR,,2,-1,,1\n"
               "helm,\"4;5\",HELMET,,3,1,,\"1;5\"\n"
               "sword,9,WEAPON,,4,0,,1\n"
               "shield,8,SHIELD,,6,2,,1;5\n"
               "dropped for Ada,9,Weapon,,4,0,,1\n";
        std::ofstream(folder_ / "game.json", std::ios::binary) << gameJson();
    }

    // The pose images of a hero painted with these battler sets, bottom to top, as an 8 x 8 grid:
    // poses in the upper half, their mirror images in the lower half.
    std::vector<std::uint8_t> expectedGrid(const std::vector<std::int32_t>& layers) const {
        std::vector<std::uint8_t> grid(static_cast<std::size_t>(8 * poseWidth * 8 * poseHeight), 0);
        for (std::int32_t p = 0; p < 32; ++p) {
            std::vector<std::uint8_t> pose(static_cast<std::size_t>(poseWidth * poseHeight), 0);
            for (std::int32_t id : layers) paintLayer(pose, id, p);
            for (std::int32_t y = 0; y < poseHeight; ++y) {
                for (std::int32_t x = 0; x < poseWidth; ++x) {
                    const std::uint8_t index = pose[static_cast<std::size_t>(y * poseWidth + x)];
                    const auto at = [&](std::int32_t k, std::int32_t cx) {
                        const std::int32_t gx = (k % 8) * poseWidth + cx;
                        const std::int32_t gy = (k / 8) * poseHeight + y;
                        return static_cast<std::size_t>(gy * 8 * poseWidth + gx);
                    };
                    grid[at(p, x)] = index;
                    grid[at(p + 32, poseWidth - 1 - x)] = index;
                }
            }
        }
        return grid;
    }

    const Picture& sheet(const std::string& name) const { return sheets_.at(name); }

private:
    void paintLayer(std::vector<std::uint8_t>& pose, std::int32_t setId, std::int32_t p) const {
        const auto set = std::find_if(sets_.begin(), sets_.end(), [&](const Set& s) { return s.id == setId; });
        if (set == sets_.end() || p >= static_cast<std::int32_t>(set->poses.size())) return;
        const Pose& def = set->poses[static_cast<std::size_t>(p)];
        const auto sheet = sheets_.find(def.sheet);
        if (def.kind != 0 || sheet == sheets_.end()) return;  // no sheet, or none that decodes
        for (std::int32_t y = 0; y < poseHeight; ++y) {
            for (std::int32_t x = 0; x < poseWidth; ++x) {
                const std::uint8_t index = sheet->second.indices[static_cast<std::size_t>(
                    (def.row * poseHeight + y) * sheet->second.width + x)];
                if (index != 0) pose[static_cast<std::size_t>(y * poseWidth + x)] = index;  // mask 0
            }
        }
    }

    std::string gameJson() const {
        std::string sets;
        for (const Set& set : sets_) {
            std::string poses;
            for (const Pose& pose : set.poses) {
                poses += (poses.empty() ? "" : ", ");
                poses += R"({"sheet": ")" + pose.sheet + R"(", "row": )" + std::to_string(pose.row) +
                         R"(, "kind": )" + std::to_string(pose.kind) + "}";
            }
            sets += (sets.empty() ? "" : ",\n    ");
            sets += R"({"id": )" + std::to_string(set.id) + R"(, "name": ")" + set.name +
                    R"(", "poses": [)" + poses + "]}";
        }
        return R"({
  "itemCount": 20,
  "items": [{"id": 4, "name": "Knight's <Helm> & Crest", "slot": "HELMET"},
            {"id": 9, "name": "Long Sword", "slot": "WEAPON"}],
  "battlerSets": [)" + sets + R"(],
  "heroes": [{"id": 1, "name": "Ada", "battlerSet": 1}, {"id": 2, "name": "Bo", "battlerSet": 1}],
  "party": [{"hero": 1, "equipment": {"armor": 7, "helmet": 4, "weapon": 9}},
            null,
            {"hero": 2, "battlerSetOverride": 5, "equipment": {"helmet": 4, "weapon": 9}}]
})";
    }

    fs::path folder_;
    std::map<std::string, Picture> sheets_;
    std::vector<Set> sets_;
};

// Items 4 and 9 are listed in game.json, with names the page must escape; 5, 7 and 8 are not.
const std::string helmName = "Knight's <Helm> & Crest";

// What the rules give, worked out by hand. Ada (set 1; armor 7, helmet 4, weapon 9): the cloak
// under her own set, then the sword (layer 0), then the helm (layer 1); the shield rule does not
// match. Bo (set 5 by override; helmet 4, weapon 9): only the helm rule names set 5.
const std::vector<std::int32_t> adaLayers{2, 1, 4, 3};
const std::vector<std::int32_t> boLayers{5, 3};

Picture decoded(const fs::path& file) {
    std::string problem;
    std::optional<Picture> picture = standin::decodePictureFile(file, problem);
    if (!picture) throw std::runtime_error(problem);
    return *picture;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using fake::contentOf;

// The layer lines of one position in the listing, bottom to top.
std::vector<std::int32_t> reportedLayers(const std::string& out, std::int32_t position) {
    const std::size_t start = out.find("party position " + std::to_string(position) + ":");
    if (start == std::string::npos) return {};
    std::size_t at = out.find("layers, bottom to top:\n", start);
    std::vector<std::int32_t> layers;
    if (at == std::string::npos) return layers;
    at = out.find('\n', at) + 1;
    while (out.compare(at, 4, "    ") == 0) {
        layers.push_back(std::stoi(out.substr(at + 4)));
        at = out.find('\n', at) + 1;
    }
    return layers;
}

// Text as the page writes it.
std::string inHtml(const std::string& text) {
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += c;
        }
    }
    return html;
}

// The part of the page about one party member.
// The part of the page between two markers, the first included; empty when it is not there.
std::string between(const std::string& html, const std::string& start, const std::string& end) {
    const std::size_t from = html.find(start);
    if (from == std::string::npos) return {};
    return html.substr(from, html.find(end, from + start.size()) - from);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The member's section, its paths as text: without the boxes and line break opportunities the
// page puts into them.
std::string heroSection(const std::string& html, std::int32_t position) {
    const std::size_t start = html.find("<section class=\"hero\" id=\"hero-" + std::to_string(position) + "\">");
    if (start == std::string::npos) return {};
    const std::string section = html.substr(start, html.find("</section>", start) - start);
    return std::regex_replace(section, std::regex(R"(<span class="seg">([^<]*)</span>(<wbr>)?)"), "$1");
}

// Where the page shows a frame: the picture and the 48 x 48 square of it, found by the window's
// title. The page zooms every picture pixel to 2 x 2.
struct ShownFrame {
    std::string picture;
    std::int32_t left = 0;
    std::int32_t top = 0;
};

std::optional<ShownFrame> shownFrame(const std::string& html, const std::string& title) {
    const std::size_t at = html.find("title=\"" + title + "\"");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t src = html.rfind("src=\"", at) + 5;
    const std::size_t style = html.find("style=\"left:", at) + 12;
    ShownFrame frame;
    frame.picture = html.substr(src, html.find('"', src) - src);
    frame.left = -std::stoi(html.substr(style)) / 2;
    frame.top = -std::stoi(html.substr(html.find("top:", style) + 4)) / 2;
    return frame;
}

std::vector<std::uint8_t> square(const Picture& picture, std::int32_t left, std::int32_t top, bool flipped) {
    std::vector<std::uint8_t> pixels;
    for (std::int32_t y = top; y < top + 48; ++y)
        for (std::int32_t x = 0; x < 48; ++x)
            pixels.push_back(picture.indices[static_cast<std::size_t>(
                y * picture.width + (flipped ? left + 47 - x : left + x))]);
    return pixels;
}

class Preview : public ::testing::Test {
protected:
    Preview() : game_(folder_.path() / "game") { game_.write(); }

    fs::path gameDir() const { return folder_.path() / "game"; }
    fs::path outDir() const { return folder_.path() / "out"; }
    ToolRun preview(std::vector<std::string> extra) const {
        std::vector<std::string> arguments{"preview", gameDir().string()};
        if (std::find(extra.begin(), extra.end(), "--out") == extra.end())
            arguments.insert(arguments.end(), {"--out", outDir().string()});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runTool(folder_.path(), arguments);
    }
    void expectPicture(const fs::path& file, const std::vector<std::int32_t>& layers) const {
        SCOPED_TRACE(file.string());
        const Picture picture = decoded(file);
        ASSERT_EQ(picture.width, 1152);
        ASSERT_EQ(picture.height, 384);
        const std::vector<std::uint8_t> expected = game_.expectedGrid(layers);
        std::size_t wrong = 0;
        std::size_t first = 0;
        for (std::size_t i = expected.size(); i-- > 0;)
            if (picture.indices[i] != expected[i]) ++wrong, first = i;
        EXPECT_EQ(wrong, 0u) << "first differing pixel at x " << first % 1152 << ", y " << first / 1152;
    }

    fake::TempGameFolder folder_;
    FixtureGame game_;
};

TEST_F(Preview, PaintsEachPartyMemberAsTheRulesSay) {
    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(filesIn(outDir()),
              (std::vector<std::string>{".vestaro-manifest", "0-Ada.png", "2-Bo.png", "dressing-room.html", "dressing-room.js",
                                        "index.html", "pictures", "wardrobe.html"}));
    // The party's pictures, then the wardrobe's: each battler set once in the palette of each body
    // that shows it (Ada's body 1 and Bo's body 5 have palettes of their own).
    EXPECT_EQ(filesIn(outDir() / "pictures"),
              (std::vector<std::string>{"0-every-layer.png", "0-own.png", "2-every-layer.png", "2-own.png",
                                        "set-1-0.png", "set-2-0.png", "set-3-0.png", "set-3-1.png", "set-4-0.png",
                                        "set-5-1.png", "set-6-0.png", "set-6-1.png"}));

    const struct {
        std::int32_t position;
        const char* picture;
        const std::vector<std::int32_t>& layers;
        std::int32_t ownSet;
        const char* paletteSheet;
    } members[] = {{0, "0-Ada.png", adaLayers, 1, "body"}, {2, "2-Bo.png", boLayers, 5, "body2"}};
    for (const auto& member : members) {
        SCOPED_TRACE(member.position);
        const std::string p = std::to_string(member.position);
        expectPicture(outDir() / member.picture, member.layers);
        expectPicture(outDir() / "pictures" / (p + "-every-layer.png"), member.layers);
        expectPicture(outDir() / "pictures" / (p + "-own.png"), {member.ownSet});

        const Picture picture = decoded(outDir() / member.picture);
        const Picture& sheet = game_.sheet(member.paletteSheet);
        for (std::int32_t i = 0; i < sheet.paletteSize; ++i) {
            const PaletteColor a = picture.palette[static_cast<std::size_t>(i)];
            const PaletteColor e = sheet.palette[static_cast<std::size_t>(i)];
            ASSERT_TRUE(a.red == e.red && a.green == e.green && a.blue == e.blue) << "palette entry " << i;
            EXPECT_EQ(a.alpha, i == 0 ? 0 : 255) << "palette entry " << i;  // index 0 transparent
        }
        EXPECT_EQ(reportedLayers(run.out, member.position), member.layers);
        EXPECT_THAT(run.out, HasSubstr("picture: " + (outDir() / member.picture).string()));
    }
    EXPECT_THAT(run.out, HasSubstr("party position 0: hero 1 \"Ada\"\n  battler set: 1 \"body\"\n"));
    EXPECT_THAT(run.out, HasSubstr("party position 2: hero 2 \"Bo\"\n  battler set: 5 \"body2\"\n"));
    EXPECT_THAT(run.out, HasSubstr("    2 \"cloak\" [layer -1, ARMOR, line 2]\n    1 \"body\" [own set]\n"));
    EXPECT_THAT(run.out, HasSubstr("party position 1: empty\n"));
    // Then the page to open, and the count of what check finds (among the warnings: Bo wears the
    // sword, which line 4 paints for battler set 1 alone, V117).
    EXPECT_THAT(run.out, ::testing::EndsWith("\n" + (outDir() / "index.html").string() +
                                             "\nfindings: 5 errors, 10 warnings; vestaro check " +
                                             gameDir().string() + " tells each one\n"));
    // The sheet that does not decode is named in the host's warning.
    EXPECT_THAT(run.err, HasSubstr("BattleCharSet/broken.xyz"));
}

TEST_F(Preview, ThePageNamesEachMemberItsLayersAndTheFindingsAboutIt) {
    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = contentOf(outDir() / "index.html");
    const std::string ada = heroSection(html, 0);
    const std::string bo = heroSection(html, 2);
    EXPECT_EQ(heroSection(html, 1), "");
    EXPECT_THAT(ada, HasSubstr("<h2>Ada</h2>"));
    EXPECT_THAT(bo, HasSubstr("<h2>Bo</h2>"));
    EXPECT_THAT(html, HasSubstr("Party position 1 is empty."));

    // Layers bottom to top, each with the line of the rule that painted it.
    const std::vector<std::string> adaLayerItems{
        "battler set 2 &quot;cloak&quot; &mdash; <a href=\"#line-2\">rule line 2</a> (layer -1, ARMOR)",
        "battler set 1 &quot;body&quot; &mdash; the hero's own battler set",
        "battler set 4 &quot;sword&quot; &mdash; <a href=\"#line-4\">rule line 4</a> (layer 0, WEAPON)",
        "battler set 3 &quot;helm&quot; &mdash; <a href=\"#line-3\">rule line 3</a> (layer 1, HELMET)"};
    std::size_t at = 0;
    for (const std::string& item : adaLayerItems) {
        at = ada.find("<li>" + item + "</li>", at);
        EXPECT_NE(at, std::string::npos) << item;
    }
    EXPECT_THAT(ada, HasSubstr("<th>armor</th><td>item 7</td>"));
    for (const char* line : {"id=\"line-2\"", "id=\"line-3\"", "id=\"line-4\""}) EXPECT_THAT(html, HasSubstr(line));
    EXPECT_THAT(html, HasSubstr("<code>helm,&quot;4;5&quot;,HELMET,,3,1,,&quot;1;5&quot;</code>"));

    // Ada's own battler set uses the missing sheet "ghost" and the broken one; Bo's sets do not.
    for (const char* sheet : {"BattleCharSet\\ghost.*", "BattleCharSet\\broken.xyz"}) {
        EXPECT_THAT(ada, HasSubstr(sheet));
        EXPECT_THAT(bo, Not(HasSubstr(sheet)));
    }
    // A dropped row is Ada's concern when it names her battler set, and not Bo's.
    EXPECT_THAT(ada, HasSubstr("<a href=\"#line-6\">OndrelPlugins\\Vestaro.csv, line 6"));
    EXPECT_THAT(bo, Not(HasSubstr("#line-6")));
    EXPECT_THAT(html, HasSubstr("<code>dropped for Ada,9,Weapon,,4,0,,1</code>"));

    // Nothing is fetched and nothing runs: every picture is a file of the report.
    EXPECT_THAT(html, Not(HasSubstr("<script")));
    EXPECT_THAT(html, Not(HasSubstr("http")));
    for (std::size_t src = html.find("src=\""); src != std::string::npos; src = html.find("src=\"", src + 1)) {
        const std::string picture = html.substr(src + 5, html.find('"', src + 5) - src - 5);
        ASSERT_TRUE(fs::is_regular_file(outDir() / picture)) << picture;
    }
}

// Every finding a hero section tells is told once at the top too, with the heroes it concerns.
TEST_F(Preview, TheTopTellsEveryFindingOnce) {
    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = contentOf(outDir() / "index.html");
    const std::string top = between(html, "<div class=\"box\" id=\"findings\">", "<section");
    for (const std::int32_t position : {0, 2}) {
        const std::string section = html.substr(html.find("<section class=\"hero\" id=\"hero-" + std::to_string(position)));
        const std::string findings = between(section, "<ul class=\"findings\">", "</ul>");
        ASSERT_FALSE(findings.empty());
        for (std::size_t at = findings.find("<li"); at != std::string::npos; at = findings.find("<li", at + 1)) {
            const std::string item = findings.substr(at, findings.find("</li>", at) - at);
            EXPECT_EQ(occurrences(top, item), 1u) << item;
            const std::string hero = "<a href=\"#hero-" + std::to_string(position) + "\">";
            EXPECT_THAT(between(top.substr(top.find(item)), item, "</li>"), HasSubstr(hero)) << item;
        }
    }
}

// A sheet finding concerns the heroes painted with a battler set that uses that sheet, by its name:
// a sheet named like another one and more is not the other one.
TEST_F(Preview, ASheetFindingConcernsTheHeroesWhoseBattlerSetsUseThatSheet) {
    std::string gameJson = contentOf(gameDir() / "game.json");
    const std::string body2 = R"("sheet": "body2")";  // Bo's own set, pose 1
    gameJson.replace(gameJson.find(body2), body2.size(), R"("sheet": "body.gone")");
    std::ofstream(gameDir() / "game.json", std::ios::binary) << gameJson;
    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = contentOf(outDir() / "index.html");
    EXPECT_THAT(heroSection(html, 2), HasSubstr("BattleCharSet\\body.gone.*"));
    EXPECT_THAT(heroSection(html, 0), Not(HasSubstr("body.gone")));  // Ada's sheet is "body"
}

// The cells of one body on the wardrobe page, in the page's order.
std::vector<std::string> wardrobeCells(const std::string& html, std::int32_t body) {
    const std::string section =
        between(html, "<section class=\"body\" id=\"body-" + std::to_string(body) + "\">", "</section>");
    std::vector<std::string> cells;
    for (std::size_t at = section.find("<figure"); at != std::string::npos; at = section.find("<figure", at + 1))
        cells.push_back(section.substr(at, section.find("</figure>", at) - at));
    return cells;
}

// Each body a rule names shows every rule that can paint on it, grouped by slot, the layer stacked
// under or over the body as the plug-in paints it, and a row the plug-in drops shown unpainted.
TEST_F(Preview, TheWardrobeShowsEveryRuleOnEveryBodyItNames) {
    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = contentOf(outDir() / "wardrobe.html");
    EXPECT_THAT(contentOf(outDir() / "index.html"), HasSubstr("<a href=\"wardrobe.html\">"));
    EXPECT_THAT(html, HasSubstr("<a href=\"index.html\">the party's report</a>"));
    // Ada's body, then Bo's.
    ASSERT_LT(html.find("id=\"body-1\""), html.find("id=\"body-5\""));
    EXPECT_THAT(between(html, "id=\"body-1\"", "</p>"), HasSubstr("drawn for Ada (party position 0)"));

    struct Shown {
        std::string picturesInOrder;  // bottom to top
        std::string names;
    };
    const auto shown = [](const std::string& cell) {
        std::string pictures;
        for (std::size_t at = cell.find("src=\""); at != std::string::npos; at = cell.find("src=\"", at + 1))
            pictures += (pictures.empty() ? "" : " ") + cell.substr(at + 5, cell.find('"', at + 5) - at - 5);
        return Shown{pictures, cell};
    };
    const std::vector<std::string> ada = wardrobeCells(html, 1);
    ASSERT_EQ(ada.size(), 6u);  // its own set, then lines 2 to 6
    EXPECT_EQ(shown(ada[0]).picturesInOrder, "pictures/set-1-0.png");
    const std::vector<std::pair<std::string, std::string>> adaCells{
        {"pictures/set-2-0.png pictures/set-1-0.png", "<a href=\"#line-2\">line 2</a>"},  // the cloak, under
        {"pictures/set-1-0.png pictures/set-3-0.png", "<a href=\"#line-3\">line 3</a>"},
        {"pictures/set-1-0.png pictures/set-4-0.png", "<a href=\"#line-4\">line 4</a>"},  // layer 0: over
        {"pictures/set-1-0.png pictures/set-6-0.png", "<a href=\"#line-5\">line 5</a>"},
        {"pictures/set-1-0.png", "<a href=\"#line-6\">line 6</a>"}};                      // dropped
    for (std::size_t i = 0; i < adaCells.size(); ++i) {
        SCOPED_TRACE(adaCells[i].second);
        EXPECT_EQ(shown(ada[i + 1]).picturesInOrder, adaCells[i].first);
        EXPECT_THAT(ada[i + 1], HasSubstr(adaCells[i].second));
    }
    for (const char* slot : {"ARMOR", "HELMET", "WEAPON", "SHIELD", "no slot keyword"})
        EXPECT_THAT(between(html, "id=\"body-1\"", "</section>"), HasSubstr("<h3>" + std::string(slot) + "</h3>"));
    EXPECT_THAT(ada[2], HasSubstr("<b>items 4 &quot;Knight&#39;s &lt;Helm&gt; &amp; Crest&quot;, 5</b>"));
    EXPECT_THAT(ada[5], HasSubstr("the plug-in drops this row: it paints nothing"));
    EXPECT_THAT(ada[5], HasSubstr("V102"));

    // Bo's body is named by the helm and shield rules only, and drawn in its own palette.
    const std::vector<std::string> bo = wardrobeCells(html, 5);
    ASSERT_EQ(bo.size(), 3u);
    EXPECT_EQ(shown(bo[1]).picturesInOrder, "pictures/set-5-1.png pictures/set-3-1.png");
    EXPECT_EQ(shown(bo[2]).picturesInOrder, "pictures/set-5-1.png pictures/set-6-1.png");

    // A cell is marked where its layer shows nothing: the helm has no poses past 19, and its
    // finding is told there, on both bodies: an error, since a hero in the party wears it on each.
    for (const std::string& cell : {ada[2], bo[1]}) {
        EXPECT_THAT(cell, HasSubstr("<figure class=\"cell marked\">"));
        EXPECT_THAT(cell, HasSubstr("shows nothing in poses 20-31, where the body paints"));
        EXPECT_THAT(cell, HasSubstr("<b>error</b> V212"));
    }
    // The sword shows in every pose; its cell is marked for its sheet's palette alone.
    EXPECT_THAT(ada[3], Not(HasSubstr("shows nothing")));
    EXPECT_THAT(ada[3], HasSubstr("V205"));
    // The body's own sheet findings are told once, with the body.
    EXPECT_THAT(between(html, "id=\"body-1\"", "<div class=\"cells\">"), HasSubstr("V202"));
    EXPECT_THAT(between(html, "id=\"body-5\"", "<div class=\"cells\">"), Not(HasSubstr("V202")));
}

// Each picture is what the plug-in's stamp paints of one battler set alone, in the palette the
// host gives the body it is shown on, its poses one under another.
TEST_F(Preview, EachWardrobePictureIsOneBattlerSetAloneInTheBodysPalette) {
    ASSERT_EQ(preview({}).exitStatus, 0);
    for (const auto& [file, set, paletteSheet] : std::vector<std::tuple<std::string, std::int32_t, std::string>>{
             {"set-3-0.png", 3, "body"}, {"set-3-1.png", 3, "body2"}, {"set-1-0.png", 1, "body"}}) {
        SCOPED_TRACE(file);
        const Picture picture = decoded(outDir() / "pictures" / file);
        ASSERT_EQ(picture.width, poseWidth);
        ASSERT_EQ(picture.height, 32 * poseHeight);
        const std::vector<std::uint8_t> grid = game_.expectedGrid({set});
        std::size_t wrong = 0;
        for (std::int32_t p = 0; p < 32; ++p)
            for (std::int32_t y = 0; y < poseHeight; ++y)
                for (std::int32_t x = 0; x < poseWidth; ++x)
                    wrong += picture.indices[static_cast<std::size_t>((p * poseHeight + y) * poseWidth + x)] !=
                             grid[static_cast<std::size_t>(((p / 8) * poseHeight + y) * 8 * poseWidth +
                                                           (p % 8) * poseWidth + x)];
        EXPECT_EQ(wrong, 0u);
        const Picture& sheet = game_.sheet(paletteSheet);
        EXPECT_EQ(picture.palette[0].alpha, 0);  // index 0 is transparent
        for (std::size_t i = 1; i < 32; ++i) EXPECT_EQ(picture.palette[i].blue, sheet.palette[i].blue) << i;
        EXPECT_EQ(picture.palette[5].red, sheet.palette[5].red);
    }
}

// --wardrobe writes the wardrobe page and the dressing room alone: no party pictures, no index page.
TEST_F(Preview, TheWardrobeAloneIsItsOwnReport) {
    const ToolRun run = preview({"--wardrobe"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(filesIn(outDir()), (std::vector<std::string>{".vestaro-manifest", "dressing-room.html",
                                                          "dressing-room.js", "pictures", "wardrobe.html"}));
    for (const std::string& picture : filesIn(outDir() / "pictures")) EXPECT_THAT(picture, ::testing::StartsWith("set-"));
    EXPECT_THAT(contentOf(outDir() / "wardrobe.html"), Not(HasSubstr("index.html")));
    EXPECT_THAT(run.out, HasSubstr("body: battler set 1 \"body\": 5 rules, 5 to look at\n"));
    EXPECT_THAT(run.out, HasSubstr("open the wardrobe in a browser:\n" + (outDir() / "wardrobe.html").string() +
                                   "\nfindings: 5 errors, 10 warnings; vestaro check"));
    // A report run may replace it, and it a report.
    ASSERT_EQ(preview({}).exitStatus, 0);
    ASSERT_EQ(preview({"--wardrobe"}).exitStatus, 0);
    EXPECT_EQ(filesIn(outDir()), (std::vector<std::string>{".vestaro-manifest", "dressing-room.html",
                                                          "dressing-room.js", "pictures", "wardrobe.html"}));
}

// Names and rule lines are the game maker's text: markup, quotes, control characters and bytes that
// are not UTF-8 show as text, the page stays valid UTF-8, and every picture link finds its file.
TEST_F(Preview, ANameOrRuleLineCannotBreakThePage) {
    std::string gameJson = contentOf(gameDir() / "game.json");
    const std::string ada = R"("name": "Ada")";
    gameJson.replace(gameJson.find(ada), ada.size(),
                     R"("name": "<b x=\"1\">&'\u001b[2J\r\u0000\u009b")");
    std::ofstream(gameDir() / "game.json", std::ios::binary) << gameJson;
    std::string rules = contentOf(gameDir() / "OndrelPlugins" / "Vestaro.csv");
    const std::string dropped = "dropped for Ada,";
    rules.replace(rules.find(dropped), dropped.size(), "dropped for <i>\xFF\x1B,");
    std::ofstream(gameDir() / "OndrelPlugins" / "Vestaro.csv", std::ios::binary) << rules;

    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = contentOf(outDir() / "index.html");
    const std::string shown = R"(&lt;b x=&quot;1&quot;&gt;&amp;&#39;\x1B[2J\r\0\xC2\x9B)";
    EXPECT_THAT(heroSection(html, 0), HasSubstr("<h2>" + shown + "</h2>"));
    EXPECT_THAT(html, HasSubstr("<b>" + shown + "</b>"));
    EXPECT_THAT(html, HasSubstr(R"(<code>dropped for &lt;i&gt;\xFF\x1B,9,Weapon,,4,0,,1</code>)"));
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);)
        ASSERT_EQ(common::printable(line), line) << "not printable UTF-8: " << line;
    for (const std::string& file : filesIn(outDir())) {
        if (!file.ends_with(".png")) continue;
        EXPECT_THAT(html, HasSubstr("href=\"" + inHtml(file) + "\"")) << file;
    }
    EXPECT_THAT(run.out, HasSubstr(R"(party position 0: hero 1 "<b x="1">&'\x1B[2J\r\0\xC2\x9B")" "\n"));
}

// An item game.json lists is shown with its name, in the equipment and in a what-if change; one it
// does not list, by its id alone. Names are text from outside: the page escapes them.
TEST_F(Preview, ItemsAreNamedWhereGameJsonListsThem) {
    const ToolRun run = preview({"--equip", "0:helmet=5"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = contentOf(outDir() / "index.html");
    const std::string ada = heroSection(html, 0);
    const std::string bo = heroSection(html, 2);
    const std::string quotedHelm = inHtml("\"" + helmName + "\"");
    EXPECT_THAT(ada, HasSubstr("<th>weapon</th><td>item 9 &quot;Long Sword&quot;</td><td></td>"));
    EXPECT_THAT(ada, HasSubstr("<th>armor</th><td>item 7</td><td></td>"));
    EXPECT_THAT(ada, HasSubstr("<th>helmet</th><td>item 5</td><td><span class=\"changed\">what-if, was 4 " +
                               quotedHelm + "</span>"));
    EXPECT_THAT(bo, HasSubstr("<th>helmet</th><td>item 4 " + quotedHelm + "</td><td></td>"));
    EXPECT_THAT(bo, HasSubstr("<th>shield</th><td>nothing (0)</td>"));
    EXPECT_THAT(html, Not(HasSubstr("<Helm>")));
    EXPECT_THAT(run.out, HasSubstr("what-if: party position 0 (hero 1 \"Ada\"): helmet 4 \"" + helmName + "\" -> 5\n"));
}

// A mirrored image is its pose flipped as a whole strip, so its frames lie right to left; the page
// must show frame f of a mirrored pose as frame f of the pose, flipped.
TEST_F(Preview, MirroredFramesAreShownInTheOrderThePoseRuns) {
    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string ada = heroSection(contentOf(outDir() / "index.html"), 0);
    for (const int pose : {0, 9, 31}) {
        for (int frame = 1; frame <= 3; ++frame) {
            SCOPED_TRACE("pose " + std::to_string(pose) + ", frame " + std::to_string(frame));
            const auto shown = shownFrame(ada, "pose " + std::to_string(pose) + ", frame " + std::to_string(frame));
            const auto mirrored = shownFrame(ada, "mirrored pose " + std::to_string(pose) + " (image " +
                                                      std::to_string(pose + 32) + "), frame " + std::to_string(frame));
            ASSERT_TRUE(shown && mirrored);
            EXPECT_EQ(shown->left, (pose % 8) * 144 + (frame - 1) * 48);
            EXPECT_EQ(shown->top, (pose / 8) * 48);
            const Picture picture = decoded(outDir() / shown->picture);
            const std::vector<std::uint8_t> expected = square(picture, shown->left, shown->top, false);
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](std::uint8_t i) { return i != 0; }));
            EXPECT_EQ(square(decoded(outDir() / mirrored->picture), mirrored->left, mirrored->top, true), expected);
        }
    }
}

TEST_F(Preview, AnEarlierReportIsReplacedWholeAndOtherFoldersAreLeftAlone) {
    ASSERT_EQ(preview({}).exitStatus, 0);
    ASSERT_EQ(preview({}).exitStatus, 0);
    // A file the report did not write is kept, and so is the folder: the report would throw it away.
    std::ofstream(outDir() / "pictures" / "mine.png") << "mine";
    const ToolRun added = preview({});
    EXPECT_EQ(added.exitStatus, 2);
    EXPECT_THAT(added.err, HasSubstr(outDir().string() + ": holds pictures/mine.png, which no vestaro "
                                     "report wrote, and the report replaces its folder whole; move it "
                                     "elsewhere, or pass another folder with --out\n"));
    EXPECT_EQ(contentOf(outDir() / "pictures" / "mine.png"), "mine");
    fs::remove(outDir() / "pictures" / "mine.png");
    // So is a page of the report that was written over.
    std::ofstream(outDir() / "index.html", std::ios::app) << "<p>my notes</p>";
    const ToolRun changed = preview({});
    EXPECT_EQ(changed.exitStatus, 2);
    EXPECT_THAT(changed.err, HasSubstr(": index.html has changed since vestaro wrote it, and the report "
                                       "replaces its folder whole"));
    EXPECT_THAT(contentOf(outDir() / "index.html"), HasSubstr("<p>my notes</p>"));

    // The pictures of an earlier version are replaced.
    const fs::path earlier = folder_.path() / "earlier";
    fs::create_directories(earlier);
    for (const char* name : {"party-0.png", "party-3.png"}) std::ofstream(earlier / name) << "old";
    ASSERT_EQ(preview({"--out", earlier.string()}).exitStatus, 0);
    EXPECT_EQ(filesIn(earlier),
              (std::vector<std::string>{".vestaro-manifest", "0-Ada.png", "2-Bo.png", "dressing-room.html", "dressing-room.js",
                                        "index.html", "pictures", "wardrobe.html"}));

    // A folder with other files would lose them: refused, untouched.
    const fs::path mine = folder_.path() / "mine";
    fs::create_directories(mine);
    std::ofstream(mine / "notes.txt") << "keep";
    const ToolRun refused = preview({"--out", mine.string()});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_THAT(refused.err, HasSubstr(mine.string() + ": holds notes.txt, which no vestaro report wrote"));
    EXPECT_EQ(filesIn(mine), (std::vector<std::string>{"notes.txt"}));
    // No folder or lock file of a run is left beside the report.
    EXPECT_EQ(filesIn(folder_.path()), (std::vector<std::string>{"earlier", "game", "mine", "out"}));
}

TEST_F(Preview, AFailedRunLeavesTheEarlierReport) {
    ASSERT_EQ(preview({}).exitStatus, 0);
    const std::string before = contentOf(outDir() / "index.html");
    // The module fails to load once the game is read.
    const ToolRun run = preview({"--module", (folder_.path() / "none.so").string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(contentOf(outDir() / "index.html"), before);
    EXPECT_EQ(filesIn(folder_.path()), (std::vector<std::string>{"game", "out"}));
}

TEST_F(Preview, ScaleRepeatsEveryPixelOfThePictureForScripts) {
    const ToolRun run = preview({"--scale", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture picture = decoded(outDir() / "2-Bo.png");
    ASSERT_EQ(picture.width, 3 * 1152);
    ASSERT_EQ(picture.height, 3 * 384);
    const std::vector<std::uint8_t> expected = game_.expectedGrid(boLayers);
    std::size_t wrong = 0;
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < picture.width; ++x)
            wrong += picture.indices[static_cast<std::size_t>(y * picture.width + x)] !=
                     expected[static_cast<std::size_t>((y / 3) * 1152 + x / 3)];
    EXPECT_EQ(wrong, 0u);
    // The page's own pictures stay at scale 1.
    EXPECT_EQ(decoded(outDir() / "pictures" / "2-every-layer.png").width, 1152);
}

struct EventCase {
    const char* events;
    bool painted;
};

// Names the case in test listings.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.events; }

class PreviewEvents : public Preview, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PreviewEvents, RunInOrderAfterInitialisation) {
    const ToolRun run = preview({"--events", GetParam().events});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture picture = decoded(outDir() / "0-Ada.png");
    const std::vector<std::uint8_t> expected =
        GetParam().painted ? game_.expectedGrid(adaLayers) : std::vector<std::uint8_t>(1152 * 384, 0);
    EXPECT_TRUE(picture.indices == expected) << GetParam().events;
}

INSTANTIATE_TEST_SUITE_P(Table, PreviewEvents,
                         ::testing::Values(EventCase{"frame:1", false},
                                           EventCase{"frame:1,frame:2", true},
                                           EventCase{"comment:vestaro_update", true},
                                           EventCase{"comment:Vestaro_update,comment:vestaro_update ,frame:5", false}));

TEST_F(Preview, PathsAreTheCallersAndTheOutputFolderHasADefault) {
    const fs::path caller = folder_.path() / "caller";
    fs::create_directories(caller);
    const ToolRun run = runTool(caller, {"preview", "../game"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(filesIn(caller / "vestaro-preview"),
              (std::vector<std::string>{".vestaro-manifest", "0-Ada.png", "2-Bo.png", "dressing-room.html", "dressing-room.js",
                                        "index.html", "pictures", "wardrobe.html"}));
    EXPECT_THAT(run.out, HasSubstr("picture: vestaro-preview/0-Ada.png\n"));

    const ToolRun relative = runTool(caller, {"preview", "../game", "--out", "pictures/here"});
    ASSERT_EQ(relative.exitStatus, 0) << relative.err;
    EXPECT_TRUE(fs::is_regular_file(caller / "pictures" / "here" / "index.html"));
    EXPECT_FALSE(fs::exists(gameDir() / "pictures"));
}

// What-if options change the party the pass sees, not the game's files, and the report says so.
struct WhatIfCase {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<std::int32_t> adaLayers;  // what hero 1 gets then
    std::vector<std::int32_t> boLayers;
    std::vector<std::string> said;        // on the page and in the listing
};

void PrintTo(const WhatIfCase& c, std::ostream* os) { *os << c.what; }

class PreviewWhatIf : public Preview, public ::testing::WithParamInterface<WhatIfCase> {};

TEST_P(PreviewWhatIf, PaintsTheChangedPartyAndSaysWhatChanged) {
    const WhatIfCase& c = GetParam();
    const std::string gameBefore = contentOf(gameDir() / "game.json");
    std::ofstream(folder_.path() / "other.csv", std::ios::binary)
        << "header\nsword for Bo,9,WEAPON,,4,0,,5\n";
    const ToolRun run = preview(c.arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    expectPicture(outDir() / "0-Ada.png", c.adaLayers);
    expectPicture(outDir() / "2-Bo.png", c.boLayers);
    const std::string html = contentOf(outDir() / "index.html");
    for (const std::string& text : c.said) {
        EXPECT_THAT(html, HasSubstr("<li>" + inHtml(text) + "</li>"));
        EXPECT_THAT(run.out, HasSubstr("what-if: " + text + "\n"));
    }
    EXPECT_EQ(contentOf(gameDir() / "game.json"), gameBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreviewWhatIf,
    ::testing::Values(
        // Without the cloak's armor 7 the cloak is gone; helmet 0 takes the helm away.
        WhatIfCase{"equip", {"--equip", "0:armor=0", "--equip", "0:HELMET=5"}, {1, 4, 3}, boLayers,
                   {"party position 0 (hero 1 \"Ada\"): armor 7 -> 0",
                    "party position 0 (hero 1 \"Ada\"): helmet 4 \"" + helmName + "\" -> 5"}},
        WhatIfCase{"later change of a slot wins", {"--equip", "0:weapon=3", "--equip", "0:weapon=9"},
                   adaLayers, boLayers,
                   {"party position 0 (hero 1 \"Ada\"): weapon 9 \"Long Sword\" -> 3",
                    "party position 0 (hero 1 \"Ada\"): weapon 3 -> 9 \"Long Sword\""}},
        // Ada drawn as body2: only the helm rule names it and her helmet.
        WhatIfCase{"battler set", {"--battler-set", "0=5"}, {5, 3}, boLayers,
                   {"party position 0 (hero 1 \"Ada\"): battler set 1 \"body\" -> 5 \"body2\""}},
        WhatIfCase{"rule file", {"--rules", "other.csv"}, {1}, {5, 4},
                   {"rule file other.csv instead of the game's OndrelPlugins\\Vestaro.csv"}}),
    [](const ::testing::TestParamInfo<WhatIfCase>& param) {
        std::string name;
        for (const char* c = param.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
        return name;
    });

struct FailureCase {
    const char* what;
    std::vector<std::string> arguments;  // after "preview GAME_DIR" (and "--out OUT" unless given)
    const char* gameJson;                // replaces the fixture's, when set
    int exitStatus;
    std::vector<std::string> said;       // parts of the message
};

// Names the case in test listings.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class PreviewFailure : public Preview, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PreviewFailure, ExplainsAndWritesNothing) {
    const FailureCase& c = GetParam();
    if (c.gameJson != nullptr) std::ofstream(gameDir() / "game.json", std::ios::binary) << c.gameJson;
    std::vector<std::string> arguments;
    for (std::string argument : c.arguments) {
        if (argument == "OLD_MODULE") argument = VESTARO_OLD_MODULE_PATH;
        if (argument == "GAME") argument = gameDir().string();
        arguments.push_back(argument);
    }
    const ToolRun run = preview(arguments);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.what << "\n" << run.err;
    for (const std::string& part : c.said) EXPECT_THAT(run.err, HasSubstr(part)) << c.what;
    EXPECT_FALSE(fs::exists(outDir())) << c.what;
    EXPECT_EQ(filesIn(folder_.path()), (std::vector<std::string>{"game"})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreviewFailure,
    ::testing::Values(
        FailureCase{"member out of range", {},
                    R"({"heroes": [{"id": 1, "battlerSet": 1}],
                        "party": [{"hero": 1, "equipment": {"weapon": 70000}}]})",
                    2, {"game.json: party[0].equipment.weapon: 70000 is out of range"}},
        FailureCase{"syntax", {}, "{\n  \"party\": [}\n", 2, {"game.json:2:", "JSON syntax error"}},
        FailureCase{"module missing", {"--module", "/nonexistent/vestaro.so"}, nullptr, 2,
                    {"/nonexistent/vestaro.so", "--module"}},
        FailureCase{"module of another version", {"--module", "OLD_MODULE"}, nullptr, 2,
                    {"linkVersion reads 2, not 3"}},
        FailureCase{"scale 0", {"--scale", "0"}, nullptr, 2, {"--scale"}},
        FailureCase{"scale 9", {"--scale", "9"}, nullptr, 2, {"--scale: 9 is out of range; use 1 to 8"}},
        FailureCase{"scale not a number", {"--scale", "two"}, nullptr, 2,
                    {"--scale: \"two\" is not a whole number; use 1 to 8"}},
        FailureCase{"empty output folder", {"--out", ""}, nullptr, 2, {"--out: the folder name is empty"}},
        FailureCase{"bad event", {"--events", "frame:2,frame:x"}, nullptr, 2,
                    {"--events", "item 2 (\"frame:x\")"}},
        FailureCase{"unknown option", {"--colour"}, nullptr, 2, {"--colour"}},
        FailureCase{"two game folders", {"GAME"}, nullptr, 2, {}},
        FailureCase{"equip without slot", {"--equip", "0=13"}, nullptr, 2,
                    {"--equip 0=13: write POSITION:SLOT=ITEM, for example 0:weapon=13"}},
        FailureCase{"equip of no slot", {"--equip", "0:sword=13"}, nullptr, 2,
                    {"\"sword\" is not a slot; write weapon, shield, armor, helmet or accessory"}},
        FailureCase{"equip of a position past the party", {"--equip", "4:weapon=1"}, nullptr, 2,
                    {"\"4\" is not a party position; write 0, 1, 2 or 3"}},
        FailureCase{"equip of a negative item", {"--equip", "0:weapon=-1"}, nullptr, 2,
                    {"\"-1\" is not an item id"}},
        FailureCase{"equip of an empty position", {"--equip", "1:weapon=1"}, nullptr, 2,
                    {"--equip 1:weapon=1: party position 1 is empty in game.json; positions with a hero: 0, 2"}},
        FailureCase{"equip past the items", {"--equip", "0:weapon=21"}, nullptr, 2,
                    {"--equip 0:weapon=21: the game's items run from 1 to 20 (itemCount in game.json)"}},
        FailureCase{"battler set the game lacks", {"--battler-set", "2=9"}, nullptr, 2,
                    {"--battler-set 2=9: game.json has no battler set 9"}},
        FailureCase{"battler set not a number", {"--battler-set", "2=x"}, nullptr, 2,
                    {"\"x\" is not a battler set id"}},
        FailureCase{"rule file missing", {"--rules", "nope.csv"}, nullptr, 2,
                    {"--rules: nope.csv: no such file"}},
        FailureCase{"rule file a folder", {"--rules", "GAME"}, nullptr, 2,
                    {"is a folder, not a file"}}),
    [](const ::testing::TestParamInfo<FailureCase>& param) {
        std::string name;
        for (const char* c = param.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
        return name;
    });

TEST_F(Preview, AMissingGameFolderIsNamed) {
    const ToolRun run = runTool(folder_.path(), {"preview", "no-such-game", "--out", outDir().string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_THAT(run.err, HasSubstr("no-such-game"));
    EXPECT_THAT(run.err, HasSubstr("GAME_DIR"));
    EXPECT_FALSE(fs::exists(outDir()));
}

TEST(PreviewDemo, TheBundledGameIsNamedByItsPath) {
    fake::TempGameFolder folder;
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    const ToolRun run = runTool(folder.path(), {"preview", demo.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("picture: vestaro-preview/0-Aldric.png"));
    const Picture picture = decoded(folder.path() / "vestaro-preview" / "0-Aldric.png");
    EXPECT_EQ(picture.width, 1152);
    EXPECT_TRUE(std::any_of(picture.indices.begin(), picture.indices.end(), [](std::uint8_t i) { return i != 0; }));
}

// The demo's one error, rule line 8 (an Iron Cap row for battler sets 1 and 4), is told once at the
// top, linked to its line. It concerns nobody in the party, since nobody wears the Iron Cap: every
// card counts no findings. Aldric in the Iron Cap is concerned, and only he.
TEST(PreviewDemo, TheTopTellsEachFindingOnceAndEveryCardItsCount) {
    fake::TempGameFolder folder;
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    const ToolRun run = runTool(folder.path(), {"preview", demo.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = contentOf(folder.path() / "vestaro-preview" / "index.html");

    const std::string top = between(html, "<div class=\"box\" id=\"findings\">", "<section");
    EXPECT_THAT(top, HasSubstr("<h3>Findings <span class=\"mark error\">1 error</span></h3>"));
    EXPECT_THAT(top, HasSubstr("<h4><b>error V102</b> the slot is not a slot keyword</h4>"));
    EXPECT_EQ(occurrences(top, "<li"), 1u);
    EXPECT_EQ(occurrences(top, "<a href=\"#line-8\">"), 1u);
    EXPECT_THAT(top, Not(HasSubstr("<a href=\"#hero-")));
    EXPECT_THAT(html, HasSubstr("<tr id=\"line-8\"><th>line 8</th>"));
    // The console says so in its last line.
    EXPECT_THAT(run.out, ::testing::EndsWith("\nfindings: 1 error, 0 warnings; vestaro check " + demo.string() +
                                             " tells each one\n"));
    // Named as typed, quoted where a shell needs it.
    fs::copy(demo, folder.path() / "Mein Spiel", fs::copy_options::recursive);
    fs::copy(demo / "OndrelPlugins" / "Vestaro.csv", folder.path() / "my rules.csv");
    const ToolRun spaced = runTool(folder.path(), {"preview", "Mein Spiel", "--rules", "my rules.csv", "--out", "spaced"});
    ASSERT_EQ(spaced.exitStatus, 0) << spaced.err;
    EXPECT_THAT(spaced.out, ::testing::EndsWith("; vestaro check 'Mein Spiel' --rules 'my rules.csv' tells each one\n"));

    const ToolRun ironCap = runTool(folder.path(), {"preview", demo.string(), "--equip", "0:helmet=29", "--out", "cap"});
    ASSERT_EQ(ironCap.exitStatus, 0) << ironCap.err;
    const std::string capped = contentOf(folder.path() / "cap" / "index.html");
    const std::string clean = "<span class=\"mark clean\">no findings</span>";
    for (const auto& [position, count, cappedCount] : std::vector<std::tuple<int, std::string, std::string>>{
             {0, clean, "<span class=\"mark error\">1 error</span>"},
             {1, clean, clean},
             {2, clean, clean},
             {3, clean, clean}}) {
        SCOPED_TRACE("party position " + std::to_string(position));
        const std::string card = "<a class=\"card\" href=\"#hero-" + std::to_string(position) + "\">";
        EXPECT_THAT(between(html, card, "</a>\n"), HasSubstr(count));
        EXPECT_EQ(occurrences(heroSection(html, position), "V102"), 0u);
        EXPECT_THAT(between(capped, card, "</a>\n"), HasSubstr(cappedCount));
        EXPECT_EQ(occurrences(heroSection(capped, position), "V102"), position == 0 ? 1u : 0u);
    }
}

// A finding about one hero (V117: he wears an item whose row paints other bodies) is counted on
// that hero's card alone, though its row names other heroes' battler sets; the preview's last line
// names the check with the same what-if options, and that check finds what the preview counted.
TEST(PreviewDemo, TheFindingsOfAWhatIfAreTheCheckOfTheSameWhatIf) {
    fake::TempGameFolder folder;
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    // Line 3, the Violet Cape, paints battler sets 2 and 3; Aldric (battler set 1) in it is drawn
    // without it. The row names Mirelle's and Rogan's sets, and neither is concerned.
    const ToolRun run = runTool(folder.path(), {"preview", demo.string(), "--equip", "0:accessory=32",
                                                "--battler-set", "3=4"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string command = "vestaro check " + demo.string() + " --equip 0:accessory=32 --battler-set 3=4";
    EXPECT_THAT(run.out, ::testing::EndsWith("\nfindings: 1 error, 1 warning; " + command + " tells each one\n"));
    const std::string html = contentOf(folder.path() / "vestaro-preview" / "index.html");
    for (int position = 0; position < 4; ++position) {
        SCOPED_TRACE("party position " + std::to_string(position));
        const std::string card = between(html, "<a class=\"card\" href=\"#hero-" + std::to_string(position) + "\">", "</a>\n");
        EXPECT_THAT(card, HasSubstr(position == 0 ? "<span class=\"mark warning\">1 warning</span>"
                                                  : "<span class=\"mark clean\">no findings</span>"));
    }

    const ToolRun check = runTool(folder.path(), {"check", demo.string(), "--equip", "0:accessory=32",
                                                  "--battler-set", "3=4"});
    EXPECT_EQ(check.exitStatus, 1) << check.err;
    EXPECT_THAT(check.out, HasSubstr("  what-if: party position 0 (hero 1 \"Aldric\"): accessory 31 \"Red Cloak\" -> "
                                     "32 \"Violet Cape\"\n"));
    EXPECT_THAT(check.out, HasSubstr("\nFindings: 1 error, 1 warning, 0 info\n"));
    EXPECT_THAT(check.out, HasSubstr("warning V117: 1 \"Aldric\" (party position 0) wears 32 \"Violet Cape\""));
    // A what-if that does not fit the game is a usage error, as in preview.
    const ToolRun wrong = runTool(folder.path(), {"check", demo.string(), "--equip", "0:weapon=999"});
    EXPECT_EQ(wrong.exitStatus, 2);
    EXPECT_THAT(wrong.err, HasSubstr("--equip 0:weapon=999: the game's items run from 1 to"));
}

// Every row of the demo's rule file is on the wardrobe page once on each body it names, the
// dropped one (line 8) too; the party's bodies come in party order.
TEST(PreviewDemo, TheWardrobeShowsEveryRuleOnEveryBodyItNames) {
    fake::TempGameFolder folder;
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    const ToolRun run = runTool(folder.path(), {"preview", demo.string(), "--wardrobe"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = contentOf(folder.path() / "vestaro-preview" / "wardrobe.html");

    std::map<std::int32_t, std::set<std::int64_t>> expected;  // body -> the lines that name it
    std::istringstream rules(contentOf(demo / "OndrelPlugins" / "Vestaro.csv"));
    std::int64_t number = 0;
    for (std::string line; std::getline(rules, line);) {
        if (++number == 1) continue;
        std::string bodies = line.substr(line.rfind(',') + 1);
        bodies.erase(std::remove(bodies.begin(), bodies.end(), '"'), bodies.end());
        std::istringstream ids(bodies);
        for (std::string id; std::getline(ids, id, ';');) expected[std::stoi(id)].insert(number);
    }
    ASSERT_EQ(expected.size(), 4u);
    for (const auto& [body, lines] : expected) {
        SCOPED_TRACE("body " + std::to_string(body));
        std::set<std::int64_t> shown;
        const std::vector<std::string> cells = wardrobeCells(html, body);
        for (const std::string& cell : cells) {
            const std::size_t link = cell.find("<a href=\"#line-");
            if (link != std::string::npos) shown.insert(std::stoll(cell.substr(link + 15)));
        }
        EXPECT_EQ(shown, lines);
        EXPECT_EQ(cells.size(), lines.size() + 1);  // and the body alone
    }
    for (std::int32_t body = 1; body < 4; ++body)
        EXPECT_LT(html.find("id=\"body-" + std::to_string(body) + "\""),
                  html.find("id=\"body-" + std::to_string(body + 1) + "\""));
}

// The demo's Aldric holds the Oak Staff instead of his sword when asked, and the report says so.
TEST(PreviewDemo, WhatIfTheKnightHeldTheStaff) {
    fake::TempGameFolder folder;
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    const ToolRun run = runTool(folder.path(), {"preview", demo.string(), "--equip", "0:weapon=13"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("what-if: party position 0 (hero 1 \"Aldric\"): weapon 12 \"Long Sword\" -> "
                                   "13 \"Oak Staff\"\n"));
    EXPECT_THAT(run.out, HasSubstr("    19 \"Oak Staff, broad build\" [layer 3, WEAPON, line 17]\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("Long Sword, broad build")));
    const std::string aldric = heroSection(contentOf(folder.path() / "vestaro-preview" / "index.html"), 0);
    EXPECT_THAT(aldric, HasSubstr("<th>weapon</th><td>item 13 &quot;Oak Staff&quot;</td><td><span "
                                  "class=\"changed\">what-if, was 12 &quot;Long Sword&quot;</span>"));
    EXPECT_THAT(aldric, HasSubstr("<th>armor</th><td>item 23 &quot;Steel Plate&quot;</td><td></td>"));
    EXPECT_THAT(aldric, HasSubstr("battler set 19 &quot;Oak Staff, broad build&quot;"));
}

}  // namespace
}  // namespace vestaro::tool
