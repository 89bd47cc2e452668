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
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "picture_loader.h"
#include "png_writer.h"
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
               "shield,8,SHIELD,,6,2,,1;5\n";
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

// The layer lines of one position in the report, bottom to top.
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

    fake::TempGameFolder folder_;
    FixtureGame game_;
};

TEST_F(Preview, PaintsEachPartyMemberAsTheRulesSay) {
    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(filesIn(outDir()), (std::vector<std::string>{"party-0.png", "party-2.png"}));

    const struct {
        std::int32_t position;
        const std::vector<std::int32_t>& layers;
        const char* paletteSheet;
    } members[] = {{0, adaLayers, "body"}, {2, boLayers, "body2"}};
    for (const auto& member : members) {
        SCOPED_TRACE(member.position);
        const Picture picture = decoded(outDir() / ("party-" + std::to_string(member.position) + ".png"));
        ASSERT_EQ(picture.width, 1152);
        ASSERT_EQ(picture.height, 384);
        const std::vector<std::uint8_t> expected = game_.expectedGrid(member.layers);
        std::size_t wrong = 0;
        std::size_t first = 0;
        for (std::size_t i = expected.size(); i-- > 0;)
            if (picture.indices[i] != expected[i]) ++wrong, first = i;
        EXPECT_EQ(wrong, 0u) << "first differing pixel at x " << first % 1152 << ", y " << first / 1152;

        const Picture& sheet = game_.sheet(member.paletteSheet);
        for (std::int32_t i = 0; i < sheet.paletteSize; ++i) {
            const PaletteColor a = picture.palette[static_cast<std::size_t>(i)];
            const PaletteColor e = sheet.palette[static_cast<std::size_t>(i)];
            ASSERT_TRUE(a.red == e.red && a.green == e.green && a.blue == e.blue) << "palette entry " << i;
        }
        EXPECT_EQ(reportedLayers(run.out, member.position), member.layers);
        EXPECT_THAT(run.out, HasSubstr("written: " + (outDir() / ("party-" + std::to_string(member.position) +
                                                                 ".png")).string()));
    }
    EXPECT_THAT(run.out, HasSubstr("party position 0: hero 1 \"Ada\"\n  battler set: 1 \"body\"\n"));
    EXPECT_THAT(run.out, HasSubstr("party position 2: hero 2 \"Bo\"\n  battler set: 5 \"body2\"\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("party position 1")));
    // The sheet that does not decode is named in the host's warning.
    EXPECT_THAT(run.err, HasSubstr("BattleCharSet/broken.xyz"));
}

TEST_F(Preview, PicturesOfAnEarlierLargerPartyAreRemoved) {
    fs::create_directories(outDir());
    for (const char* name : {"party-1.png", "party-3.png", "notes.txt"}) std::ofstream(outDir() / name) << "old";
    const ToolRun run = preview({});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(filesIn(outDir()), (std::vector<std::string>{"notes.txt", "party-0.png", "party-2.png"}));
    EXPECT_THAT(run.out, HasSubstr("party position 3: empty; removed " + (outDir() / "party-3.png").string()));
}

TEST_F(Preview, ScaleRepeatsEveryPixel) {
    const ToolRun run = preview({"--scale", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture picture = decoded(outDir() / "party-2.png");
    ASSERT_EQ(picture.width, 3 * 1152);
    ASSERT_EQ(picture.height, 3 * 384);
    const std::vector<std::uint8_t> expected = game_.expectedGrid(boLayers);
    std::size_t wrong = 0;
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < picture.width; ++x)
            wrong += picture.indices[static_cast<std::size_t>(y * picture.width + x)] !=
                     expected[static_cast<std::size_t>((y / 3) * 1152 + x / 3)];
    EXPECT_EQ(wrong, 0u);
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
    const Picture picture = decoded(outDir() / "party-0.png");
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
    EXPECT_EQ(filesIn(caller / "vestaro-preview"), (std::vector<std::string>{"party-0.png", "party-2.png"}));
    EXPECT_THAT(run.out, HasSubstr("written: vestaro-preview/party-0.png\n"));

    const ToolRun relative = runTool(caller, {"preview", "../game", "--out", "pictures/here"});
    ASSERT_EQ(relative.exitStatus, 0) << relative.err;
    EXPECT_EQ(filesIn(caller / "pictures" / "here"), (std::vector<std::string>{"party-0.png", "party-2.png"}));
    EXPECT_FALSE(fs::exists(gameDir() / "pictures"));
}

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
    EXPECT_TRUE(filesIn(outDir()).empty()) << c.what;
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
        FailureCase{"two game folders", {"GAME"}, nullptr, 2, {}}),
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

TEST_F(Preview, AFileThatCannotBeWrittenLeavesNoPartialFile) {
    // A folder, not empty, where party-2.png should go: the rename over it fails.
    fs::create_directories(outDir() / "party-2.png" / "keep");
    const ToolRun run = preview({});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_THAT(run.err, HasSubstr("party-2.png"));
    EXPECT_EQ(filesIn(outDir()), (std::vector<std::string>{"party-0.png", "party-2.png"}));
    EXPECT_TRUE(fs::is_directory(outDir() / "party-2.png"));
    EXPECT_EQ(decoded(outDir() / "party-0.png").width, 1152);  // written whole
}

}  // namespace
}  // namespace vestaro::tool
