// vestaro_pass_bench [layouts] [idle] [loading]: what a player or game maker waits for.
//   The wardrobe pass for a party of four, four to six layers each, through the stand-in host over
//   real PNG sheets, against decoding each distinct sheet the pass needs once; for three layouts
//   of the poses over the sheet files. Goal: at most 1.10.
//   The pass with 1,000 to 1,000,000 idle rules in the store: the cost per idle rule may grow by at
//   most 2x from the smallest store to the largest.
//   Loading rule files of 1,000 and 10,000 rows, against counting their lines with memchr (shown,
//   not judged: it runs once, at start-up).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "compose/wardrobe_pass.h"
#include "demo_sheets.h"
#include "game_folder.h"
#include "host/host_interface.h"
#include "host/host_path.h"
#include "measure.h"
#include "picture_loader.h"
#include "png_writer.h"
#include "rules/rule_loader.h"
#include "rules/rule_store.h"
#include "standin_host.h"

namespace vestaro::bench {
namespace {

// The demo game's pose rows: eight rows, the poses that share a picture naming the same row.
constexpr std::array<std::int32_t, 32> poseRows{0, 1, 1, 2, 4, 3, 3, 6, 7, 7, 5, 2, 0, 0, 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t tableSize = 5000;  // battler sets and items

enum class Layout { oneSheet, twoSheetsInBlocks, alternatingSheets };

// The sheet file pose p of a set draws from: its own sheet, or that sheet's twin (a copy under
// another name) for the second half of the poses or for every odd pose.
std::string sheetOfPose(const std::string& sheet, Layout layout, std::int32_t p) {
    const bool twin = layout == Layout::twoSheetsInBlocks   ? p >= 16
                      : layout == Layout::alternatingSheets ? p % 2 == 1
                                                            : false;
    return twin ? sheet + "_Twin" : sheet;
}

// Writes every demo sheet and its twin to BattleCharSet/ of the current folder.
std::vector<std::string> writeSheets() {
    std::filesystem::create_directories("BattleCharSet");
    std::vector<std::string> names;
    for (const demo::DemoSheet& sheet : demo::makeDemoSheets()) {
        for (const std::string& name : {sheet.name, sheet.name + "_Twin"}) {
            std::string problem;
            if (!standin::writePalettePng(std::filesystem::path("BattleCharSet") / (name + ".png"),
                                          sheet.picture, problem))
                throw std::runtime_error("cannot write the sheet " + name + ": " + problem);
        }
        names.push_back(sheet.name);
    }
    return names;
}

standin::Equipment wearing(std::int16_t cloak, std::int16_t body, std::int16_t head,
                           std::int16_t weapon, std::int16_t shield) {
    standin::Equipment equipment;
    equipment.accessory = cloak;
    equipment.armor = body;
    equipment.helmet = head;
    equipment.weapon = weapon;
    equipment.shield = shield;
    return equipment;
}

// Battler set i + 1 paints demo sheet i. The knight and the cleric wear six layers (their own set,
// cloak, armour, helm, weapon, shield), the mage five, the rogue four.
struct PartyGame {
    standin::GameData game;
    RuleStore rules;
};

PartyGame partyGame(const std::vector<std::string>& sheets, Layout layout) {
    PartyGame party;
    standin::GameData& game = party.game;
    game.battlerSetCount = tableSize;
    game.itemCount = tableSize;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        standin::BattlerSetEntry set;
        set.id = static_cast<std::int32_t>(i + 1);
        set.name = sheets[i];
        for (std::int32_t p = 0; p < VESTARO_POSE_COUNT; ++p)
            set.poses.push_back({sheetOfPose(sheets[i], layout, p), poseRows[static_cast<std::size_t>(p)], 0});
        game.battlerSets.push_back(std::move(set));
    }
    const auto setOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i] == name) return static_cast<std::int32_t>(i + 1);
        throw std::runtime_error("the demo art has no sheet " + name);
    };
    const struct {
        const char* body;
        standin::Equipment equipment;
    } heroes[] = {
        {"Body_Knight", wearing(31, 23, 26, 1, 41)},
        {"Body_Mage", wearing(32, 21, 27, 3, 0)},
        {"Body_Rogue", wearing(0, 21, 28, 4, 0)},
        {"Body_Cleric", wearing(31, 22, 26, 2, 42)},
    };
    std::vector<std::int32_t> own;
    for (std::int32_t position = 0; position < VESTARO_PARTY_SIZE; ++position) {
        const auto& hero = heroes[position];
        own.push_back(setOf(hero.body));
        game.heroes.push_back({position + 1, hero.body, own.back()});
        game.party[static_cast<std::size_t>(position)] =
            standin::PartyEntry{position + 1, 0, hero.equipment};
    }
    const std::int32_t knight = own[0], mage = own[1], rogue = own[2], cleric = own[3];
    const auto rule = [&](std::int32_t layer, EquipSlot slot, const char* paints, IdSet heroSets,
                          std::int32_t item) {
        party.rules.insert({layer, slot, setOf(paints), std::move(heroSets), {item}});
    };
    rule(-1, 1, "Broad_RedCloak", {knight, cleric}, 31);
    rule(-1, 1, "Slender_VioletCape", {mage, rogue}, 32);
    rule(1, 2, "Broad_SteelPlate", {knight, cleric}, 23);
    rule(1, 2, "Broad_ChainMail", {knight, cleric}, 22);
    rule(1, 2, "Slender_LeatherVest", {mage, rogue}, 21);
    rule(2, 3, "Broad_SteelHelm", {knight, cleric}, 26);
    rule(2, 3, "Slender_PointedHat", {mage}, 27);
    rule(2, 3, "Slender_Hood", {mage, rogue}, 28);
    rule(3, 4, "Broad_LongSword", {knight}, 1);
    rule(3, 4, "Broad_Mace", {cleric}, 2);
    rule(3, 4, "Slender_Staff", {mage}, 3);
    rule(3, 4, "Slender_Dagger", {rogue}, 4);
    rule(4, 5, "Broad_KiteShield", {knight}, 41);
    rule(4, 5, "Broad_RoundShield", {cleric}, 42);
    return party;
}

// The files one pass has the host load, each once.
std::set<std::string> sheetsOfOnePass(const VestaroHostTable& host) {
    static std::set<std::string>* recorded = nullptr;
    static void (*hostLoad)(void*, PaletteImage*, const HostString*, std::uint8_t) = nullptr;
    std::set<std::string> files;
    VestaroHostTable recording = host;
    recording.loadPicture = [](void* context, PaletteImage* image, const HostString* path,
                               std::uint8_t flag) {
        recorded->insert(nativePath(hostStringBytes(path)));
        hostLoad(context, image, path, flag);
    };
    recorded = &files;
    hostLoad = host.loadPicture;
    bindHost(&recording);
    applyWardrobe();
    bindHost(&host);
    recorded = nullptr;
    return files;
}

void passAgainstDecoding(const std::vector<std::string>& sheets, Layout layout, const char* name) {
    PartyGame party = partyGame(sheets, layout);
    standin::StandinHost host(party.game);
    bindHost(&host.table());
    ruleStore().swap(party.rules);
    const std::set<std::string> files = sheetsOfOnePass(host.table());
    const InTurns turns = inTurns([] { applyWardrobe(); },
                                  [&] {
                                      for (const std::string& file : files) {
                                          std::string problem;
                                          if (!standin::decodePictureFile(file, problem))
                                              throw std::runtime_error(file + ": " + problem);
                                      }
                                  },
                                  15, 3);
    ruleStore().swap(party.rules);
    bindHost(nullptr);
    const double ratio = turns.measured.median / turns.limit.median;
    printFigure(std::string(name) + " (" + std::to_string(files.size()) + " sheets)",
                spreadText(turns.measured), spreadText(turns.limit), ratio, "<= 1.10", ratio <= 1.10);
}

// Rules that no party member matches: half name a party member's battler set (so that both
// membership tests run), none names an item anybody wears. Layers spread around 0.
RuleStore idleRules(std::size_t count, std::int32_t partySet) {
    std::mt19937 random(20240607);
    std::uniform_int_distribution<std::int32_t> layer(-5, 10), slot(1, 5), id(100, tableSize);
    RuleStore store;
    for (std::size_t i = 0; store.size() < count; ++i) {
        IdSet heroSets{id(random), id(random)};
        if (i % 2 == 0) heroSets.insert(partySet);
        store.insert({layer(random), slot(random), id(random), heroSets, {id(random), id(random)}});
    }
    return store;
}

// The walk over the rules is what grows with them, so the party paints nothing here (every pose of
// its battler set is of another kind) and the pass is the clearing, the walk and the mirroring.
void idleRuleScaling() {
    standin::GameData game;
    game.battlerSetCount = tableSize;
    game.itemCount = tableSize;
    standin::BattlerSetEntry quiet;
    quiet.id = 1;
    quiet.poses.assign(VESTARO_POSE_COUNT, standin::PoseEntry{"", 0, 1});
    game.battlerSets.push_back(quiet);
    for (std::int32_t position = 0; position < VESTARO_PARTY_SIZE; ++position) {
        game.heroes.push_back({position + 1, "hero", 1});
        game.party[static_cast<std::size_t>(position)] = standin::PartyEntry{position + 1, 0, {}};
    }
    standin::StandinHost host(game);
    bindHost(&host.table());

    std::vector<std::pair<std::size_t, double>> perRule;
    for (const std::size_t count : {1'000, 10'000, 100'000, 1'000'000}) {
        RuleStore idle = idleRules(count, 1);
        RuleStore none;
        const int iterations = static_cast<int>(std::max<std::size_t>(1, 100'000 / count));
        const InTurns turns = inTurns(
            [&] {
                ruleStore().swap(idle);
                applyWardrobe();
                ruleStore().swap(idle);
            },
            [&] {
                ruleStore().swap(none);
                applyWardrobe();
                ruleStore().swap(none);
            },
            count >= 1'000'000 ? 7 : 15, iterations);
        const double extra = (turns.measured.median - turns.limit.median) / static_cast<double>(count);
        perRule.emplace_back(count, extra);
        printFigure("pass, " + std::to_string(count) + " idle rules", spreadText(turns.measured),
                    spreadText(turns.limit), extra * 1e9, "", false);
    }
    bindHost(nullptr);
    const double growth = perRule.back().second / perRule.front().second;
    printFigure("idle rule cost, 1,000,000 vs 1,000",
                timeText(perRule.back().second) + " per rule",
                timeText(perRule.front().second) + " per rule", growth, "<= 2.00", growth <= 2.0);
}

// A rule file as a spreadsheet writes it: CR LF line ends, one to four ids per list, about one row
// in fifty dropped (its slot in lower case).
void writeRuleFile(const std::string& path, std::size_t rows) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> id(0, 500), layer(-3, 9), slot(1, 5), ids(1, 4);
    std::ofstream out(path, std::ios::binary);
    out << "name,items,slot,note,battler set,layer,note,hero battler sets\r\n";
    const auto list = [&] {
        std::string text;
        for (std::int32_t n = ids(random); n > 0; --n)
            text += (text.empty() ? "" : ";") + std::to_string(id(random));
        return text;
    };
    for (std::size_t row = 0; row < rows; ++row) {
        std::string keyword(slotKeywords[static_cast<std::size_t>(slot(random))]);
        if (row % 50 == 49) keyword[0] = static_cast<char>(keyword[0] - 'A' + 'a');
        out << "Rule " << row << ",\"" << list() << "\"," << keyword << ",worn over the body,"
            << id(random) << ',' << layer(random) << ",," << list() << "\r\n";
    }
}

std::size_t lineCount(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot read " + path);
    static char block[1 << 16];
    std::size_t lines = 0;
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        for (const char* at = block; (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(block + got - at)))) != nullptr; ++at)
            ++lines;
    std::fclose(file);
    return lines;
}

void ruleLoading() {
    for (const std::size_t rows : {1'000, 10'000}) {
        const std::string path = "rules-" + std::to_string(rows) + ".csv";
        writeRuleFile(path, rows);
        std::vector<double> load, count;
        std::size_t stored = 0;
        for (int round = 0; round < 15; ++round) {
            RuleStore store;
            load.push_back(secondsPerIteration(
                [&] { loadRulesFromFile(path, {tableSize, tableSize}, store); }, 1));
            stored = store.size();
            count.push_back(secondsPerIteration([&] { lineCount(path); }, 1));
        }
        const Spread loadSpread = spreadOf(load), countSpread = spreadOf(count);
        printFigure("rule file, " + std::to_string(rows) + " rows (" + std::to_string(stored) +
                        " rules)",
                    spreadText(loadSpread), spreadText(countSpread),
                    loadSpread.median / countSpread.median, "", false);
    }
}

// Runs the parts named (layouts, idle, loading), or all of them.
void run(const std::set<std::string>& parts) {
    const auto wanted = [&](const char* part) { return parts.empty() || parts.count(part) != 0; };
    const GameFolder folder;
    const std::vector<std::string> sheets = writeSheets();
    printHeading();
    if (wanted("layouts")) {
        passAgainstDecoding(sheets, Layout::oneSheet, "pass, one sheet per set");
        passAgainstDecoding(sheets, Layout::twoSheetsInBlocks, "pass, two sheets in blocks");
        passAgainstDecoding(sheets, Layout::alternatingSheets, "pass, alternating sheets");
    }
    if (wanted("idle")) idleRuleScaling();
    if (wanted("loading")) ruleLoading();
}

}  // namespace
}  // namespace vestaro::bench

int main(int argc, char** argv) {
    try {
        vestaro::bench::run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vestaro_pass_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
