// How often one preview opens each file of the game, counted by strace over the whole run: the tool
// reads the rule file once and the plug-in once, and each sheet is read once however many poses,
// passes and hosts ask for it. Skipped, with a message, where strace cannot trace.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";

// Per sheet: the run's picture store reads and decodes it once for all of the run's stand-in hosts
// (the analysis', the two passes' and the wardrobe's), whatever asks: the tool's survey, a hero's
// or a body's palette, or a load by the plug-in's pass. The plug-in's probe of a sheet looks without
// opening it.
constexpr int maxSheetOpens = 1;

bool straceRuns() {
    return std::system("strace -f -qq -e trace=openat -o /dev/null true >/dev/null 2>&1") == 0;
}

// The demo, with every battler set's odd poses taken from a copy of its sheet.
void writeAlternatingDemo(const fs::path& game) {
    fs::copy(demo / "BattleCharSet", game / "BattleCharSet", fs::copy_options::recursive);
    fs::copy(demo / "OndrelPlugins", game / "OndrelPlugins", fs::copy_options::recursive);
    json document = json::parse(std::ifstream(demo / "game.json"));
    for (json& set : document["battlerSets"]) {
        const std::string sheet = set["sheet"];
        fs::copy_file(game / "BattleCharSet" / (sheet + ".png"), game / "BattleCharSet" / (sheet + "_b.png"));
        for (std::size_t p = 1; p < set["poses"].size(); p += 2)
            set["poses"][p] = json{{"sheet", sheet + "_b"}, {"row", set["poses"][p]}, {"kind", 0}};
    }
    std::ofstream(game / "game.json") << document.dump(1);
}

// Every file opened during one preview of the game, with how often.
std::map<std::string, int> opensOfPreview(const fs::path& folder) {
    // The leak checker of a sanitized build cannot run under ptrace; the asan suite checks leaks.
    const std::string command = "cd " + shellQuoted(folder.string()) +
                                " && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                "strace -f -qq -e trace=openat -o trace.txt " +
                                shellQuoted(VESTARO_TOOL_PATH) + " preview game --out out >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::map<std::string, int> opens;
    std::ifstream trace(folder / "trace.txt");
    const std::regex opened(R"re(openat\([^"]*"([^"]*)")re");
    for (std::string line; std::getline(trace, line);) {
        std::smatch match;
        if (std::regex_search(line, match, opened)) ++opens[match[1]];
    }
    return opens;
}

void expectFewOpens(const std::map<std::string, int>& opens) {
    int ruleFile = 0;
    int sheets = 0;
    for (const auto& [file, count] : opens) {
        if (file.ends_with("OndrelPlugins/Vestaro.csv")) ruleFile += count;
        if (file.find("BattleCharSet/") == std::string::npos) continue;
        ++sheets;
        EXPECT_LE(count, maxSheetOpens) << file;
    }
    EXPECT_EQ(ruleFile, 2) << "once by the tool, once by the plug-in's pass with every layer";
    EXPECT_GT(sheets, 0);
}

TEST(OpenCount, APreviewOpensEachFileOfTheDemoAFewTimes) {
    if (!straceRuns()) GTEST_SKIP() << "strace cannot trace here; install it with scripts/install-deps.sh";
    fake::TempGameFolder folder;
    fs::create_directories(folder.path() / "game");
    for (const char* part : {"game.json", "BattleCharSet", "OndrelPlugins"})
        fs::copy(demo / part, folder.path() / "game" / part, fs::copy_options::recursive);
    expectFewOpens(opensOfPreview(folder.path()));
}

TEST(OpenCount, ASheetIsOpenedAsOftenWhateverNumberOfPosesNameIt) {
    if (!straceRuns()) GTEST_SKIP() << "strace cannot trace here; install it with scripts/install-deps.sh";
    fake::TempGameFolder folder;
    fs::create_directories(folder.path() / "game");
    writeAlternatingDemo(folder.path() / "game");
    expectFewOpens(opensOfPreview(folder.path()));
}

}  // namespace
}  // namespace vestaro::tool
