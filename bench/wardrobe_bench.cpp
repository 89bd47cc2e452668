// vestaro_wardrobe_bench [RUNS]: what a game maker waits for when the wardrobe page is written.
//   `vestaro preview --wardrobe` on a game of 40 items, each drawn by a rule of its own, and 6
//   bodies that every rule names (240 cells), against `vestaro check` of the same game: the one
//   analysis every command makes. Goal: the wardrobe run's median well under a second (0.50 s).
//   The whole `vestaro preview` (the party's report and the wardrobe) is shown, not judged.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "demo_sheets.h"
#include "measure.h"
#include "png_writer.h"
#include "rules/equip_slot.h"
#include "temp_game_folder.h"

namespace vestaro::bench {
namespace {

namespace fs = std::filesystem;

constexpr int bodies = 6;
constexpr int items = 40;
constexpr double goalSeconds = 0.5;

// The demo's pose rows: the poses that share a picture name the same row.
constexpr std::array<int, 32> poseRows{0, 1, 1, 2, 4, 3, 3, 6, 7, 7, 5, 2, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

std::string battlerSet(int id, const std::string& sheet) {
    std::string poses;
    for (const int row : poseRows) poses += (poses.empty() ? "" : ", ") + std::to_string(row);
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"" + sheet + "\", \"sheet\": \"" + sheet +
           "\", \"poses\": [" + poses + "]}";
}

// Writes the game into the current folder: bodies 1 to 6 drawn like the demo's four bodies, and
// item i drawn by battler set 6 + i, a sheet of its own drawn like one of the demo's gear sheets.
void writeGame() {
    fs::create_directories("BattleCharSet");
    fs::create_directories("OndrelPlugins");
    std::vector<demo::DemoSheet> body;
    std::vector<demo::DemoSheet> gear;
    for (demo::DemoSheet& sheet : demo::makeDemoSheets())
        (sheet.name.rfind("Body_", 0) == 0 ? body : gear).push_back(std::move(sheet));
    const auto write = [](const std::string& name, const standin::Picture& picture) {
        std::string problem;
        if (!standin::writePalettePng(fs::path("BattleCharSet") / (name + ".png"), picture, problem)) {
            std::fprintf(stderr, "vestaro_wardrobe_bench: %s\n", problem.c_str());
            std::exit(2);
        }
    };
    std::string sets;
    std::string itemList;
    std::string rules = "name,items,slot,note,battler set,layer,note,hero battler sets\n";
    std::string everyBody;
    for (int b = 1; b <= bodies; ++b) {
        const std::string name = "Body" + std::to_string(b);
        write(name, body[static_cast<std::size_t>(b - 1) % body.size()].picture);
        sets += (sets.empty() ? "" : ",\n    ") + battlerSet(b, name);
        everyBody += (everyBody.empty() ? "" : ";") + std::to_string(b);
    }
    for (int i = 1; i <= items; ++i) {
        const std::string name = "Gear" + std::to_string(i);
        write(name, gear[static_cast<std::size_t>(i - 1) % gear.size()].picture);
        sets += ",\n    " + battlerSet(bodies + i, name);
        const auto& slot = equipSlots<>[static_cast<std::size_t>(i) % equipSlots<>.size()];
        itemList += (itemList.empty() ? "" : ",\n    ") + std::string("{\"id\": ") + std::to_string(i) +
                    ", \"name\": \"" + name + "\", \"slot\": \"" + std::string(slot.keyword) + "\"}";
        // Accessories hang beneath the body, the rest lie over it.
        const int layer = slot.code == 1 ? -1 : 1 + i % 4;
        rules += name + "," + std::to_string(i) + "," + std::string(slot.keyword) + ",," +
                 std::to_string(bodies + i) + "," + std::to_string(layer) + ",,\"" + everyBody + "\"\n";
    }
    std::string party;
    for (int p = 0; p < 4; ++p)
        party += (party.empty() ? "" : ", ") + std::string("{\"hero\": ") + std::to_string(p + 1) +
                 ", \"equipment\": {\"weapon\": " + std::to_string(4 + 5 * p) + "}}";
    std::string heroes;
    for (int h = 1; h <= 4; ++h)
        heroes += (heroes.empty() ? "" : ", ") + std::string("{\"id\": ") + std::to_string(h) +
                  ", \"name\": \"Hero" + std::to_string(h) + "\", \"battlerSet\": " + std::to_string(h) + "}";
    std::ofstream("game.json") << "{\n  \"itemCount\": " << items << ",\n  \"battlerSetCount\": "
                               << bodies + items << ",\n  \"items\": [\n    " << itemList
                               << "],\n  \"battlerSets\": [\n    " << sets << "],\n  \"heroes\": [" << heroes
                               << "],\n  \"party\": [" << party << "]\n}\n";
    std::ofstream("OndrelPlugins/Vestaro.csv", std::ios::binary) << rules;
}

// Runs the tool in the current folder, its output thrown away.
void runTool(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{VESTARO_TOOL_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    if (!runChild(words).done) {
        std::fprintf(stderr, "vestaro_wardrobe_bench: vestaro %s failed\n", words[1].c_str());
        std::exit(2);
    }
}

}  // namespace
}  // namespace vestaro::bench

int main(int argc, char** argv) {
    using namespace vestaro::bench;
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: vestaro_wardrobe_bench [RUNS]\n");
        return 2;
    }
    const vestaro::fake::TempGameFolder folder;
    writeGame();
    const auto wardrobe = [] { runTool({"preview", ".", "--wardrobe", "--out", "wardrobe"}); };
    const auto check = [] { runTool({"check", "."}); };
    const auto whole = [] { runTool({"preview", ".", "--out", "report"}); };
    wardrobe();  // the first run finds the files cold
    // In turns, so that a slow spell of a shared machine weighs on every figure alike.
    std::vector<double> wardrobeSeconds;
    std::vector<double> checkSeconds;
    std::vector<double> wholeSeconds;
    for (int round = 0; round < rounds; ++round) {
        wardrobeSeconds.push_back(wallSecondsPerIteration(wardrobe, 1));
        checkSeconds.push_back(wallSecondsPerIteration(check, 1));
        wholeSeconds.push_back(wallSecondsPerIteration(whole, 1));
    }
    printHeading();
    printTime("preview --wardrobe, 40 x 6 cells", spreadOf(wardrobeSeconds), goalSeconds,
              "median <= 0.50 s");
    printFigure("check of the same game", spreadText(spreadOf(checkSeconds)), "", false);
    printFigure("preview, report and wardrobe", spreadText(spreadOf(wholeSeconds)), "", false);
    return 0;
}
