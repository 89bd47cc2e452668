// vestaro_pass_bench [heavy] [demo] [walk] [loading]: what a player waits for at a battle start.
//   heavy, demo: the wardrobe pass through the stand-in host over PNG sheets, for a heavy but
//     realistic game built here (a party of four, 8 layers each, 40 distinct sheets, 500 rules of
//     which 28 match) and for the bundled demo game. Each shows the whole pass, the plug-in's own
//     work (the pass minus the host's picture loads inside it) and the loads per distinct sheet.
//     Goals: own work <= 1 ms, whole pass <= 8 ms (half a 60 Hz frame), one load per sheet; the
//     first pass after loading, one figure of a run, <= 8 ms too.
//   walk: the walk over 1,000 to 1,000,000 rules that no hero matches, per pass. Goal at 10,000
//     rules: <= 0.5 ms.
//   loading: loading rule files of 1,000 and 10,000 rows (shown: it runs once, at start-up).
//
// vestaro_pass_bench --repeat WORK N: does WORK N times after the same set-up, and prints nothing
//   else; bench/count_instructions.sh counts the instructions of two such runs under an emulator to
//   get those of one WORK in a build whose time cannot be measured here. WORK is heavy-pass,
//   heavy-loads (the host's loads of one heavy pass alone), demo-pass, demo-loads, walk-10000 or
//   walk-0.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "compose/wardrobe_pass.h"
#include "demo_palette.h"
#include "demo_sheets.h"
#include "game_data.h"
#include "host/host_interface.h"
#include "host/host_path.h"
#include "host/palette_image.h"
#include "measure.h"
#include "png_writer.h"
#include "rules/equip_slot.h"
#include "rules/rule_loader.h"
#include "rules/rule_store.h"
#include "standin_host.h"
#include "temp_game_folder.h"

namespace vestaro::bench {
namespace {

namespace fs = std::filesystem;

constexpr double ownWorkGoal = 1e-3;
constexpr double passGoal = 8e-3;
constexpr double walkGoal = 0.5e-3;
constexpr std::size_t walkGoalRules = 10'000;
constexpr int rounds = 15;

// The demo game's pose rows: eight rows, the poses that share a picture naming the same row.
constexpr std::array<std::int32_t, VESTARO_POSE_COUNT> poseRows{
    0, 1, 1, 2, 4, 3, 3, 6, 7, 7, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t tableSize = 5000;  // battler sets and items of the built games

// A game and its rules, ready to be bound.
struct Game {
    standin::GameData data;
    RuleStore rules;
};

// A demo sheet with its colours moved round the palette, so that each variant is a picture of its
// own with the same transparent pixels (the same work to copy) and the same cost to decode.
standin::Picture recoloured(standin::Picture picture, std::int32_t variant) {
    const std::int32_t colours = demo::demoPaletteSize - 1;
    for (std::uint8_t& index : picture.indices)
        if (index != 0) index = static_cast<std::uint8_t>((index - 1 + 5 * variant) % colours + 1);
    return picture;
}

void writeSheet(const std::string& name, const standin::Picture& picture) {
    fs::create_directories("BattleCharSet");
    std::string problem;
    if (!standin::writePalettePng(fs::path("BattleCharSet") / (name + ".png"), picture, problem))
        throw std::runtime_error("cannot write the sheet " + name + ": " + problem);
}

standin::BattlerSetEntry battlerSet(std::int32_t id, const std::string& sheet,
                                    const std::string& secondSheet) {
    standin::BattlerSetEntry set;
    set.id = id;
    set.name = sheet;
    for (std::int32_t p = 0; p < VESTARO_POSE_COUNT; ++p)
        set.poses.push_back({p >= VESTARO_POSE_COUNT / 2 && !secondSheet.empty() ? secondSheet : sheet,
                             poseRows[static_cast<std::size_t>(p)], 0});
    return set;
}

// The heavy game, in the current folder. Heroes 1 to 4 wear their own battler set 1 to 4 (the demo
// bodies) and seven layers each, battler sets 5 to 32 (the demo gear, recoloured once it runs
// out): a cape behind and a cloak in front (both from the accessory), undershirt and armour (both
// from the armour), helm, weapon and shield. Battler sets 25 to 32 take poses 16 to 31 from a
// second sheet, so the pass loads 40 distinct sheets. Of the 500 rules the other 472 match no one:
// half name a party member's battler set but an item no one wears, half another hero's set.
Game heavyGame() {
    std::vector<demo::DemoSheet> bodies, gear;
    for (demo::DemoSheet& sheet : demo::makeDemoSheets())
        (sheet.name.rfind("Body_", 0) == 0 ? bodies : gear).push_back(std::move(sheet));
    if (bodies.size() < VESTARO_PARTY_SIZE || gear.empty())
        throw std::runtime_error("the demo art has fewer than four bodies or no gear");

    Game game;
    standin::GameData& data = game.data;
    data.battlerSetCount = tableSize;
    data.itemCount = tableSize;
    for (std::int32_t h = 0; h < VESTARO_PARTY_SIZE; ++h) {
        const std::string name = "Hero_" + std::to_string(h);
        writeSheet(name, bodies[static_cast<std::size_t>(h)].picture);
        data.battlerSets.push_back(battlerSet(h + 1, name, {}));
    }
    constexpr std::int32_t layersPerHero = 7;
    constexpr std::int32_t gearSets = VESTARO_PARTY_SIZE * layersPerHero;
    constexpr std::int32_t twoSheetSets = 8;
    std::int32_t sheetCount = VESTARO_PARTY_SIZE;
    const auto nextGearSheet = [&] {
        const auto k = static_cast<std::size_t>(sheetCount - VESTARO_PARTY_SIZE);
        const std::string name = "Gear_" + std::to_string(sheetCount++);
        writeSheet(name, recoloured(gear[k % gear.size()].picture,
                                    static_cast<std::int32_t>(k / gear.size())));
        return name;
    };
    for (std::int32_t g = 0; g < gearSets; ++g) {
        const std::string sheet = nextGearSheet();
        const std::string second = g >= gearSets - twoSheetSets ? nextGearSheet() : std::string();
        data.battlerSets.push_back(battlerSet(VESTARO_PARTY_SIZE + 1 + g, sheet, second));
    }

    // Item ids by slot: hero h wears slot s's item 100 * s + h.
    const auto worn = [](EquipSlot slot, std::int32_t hero) {
        return static_cast<std::int16_t>(100 * slot + hero);
    };
    constexpr EquipSlot accessory = 1, armor = 2, helmet = 3, weapon = 4, shield = 5;
    for (std::int32_t h = 1; h <= VESTARO_PARTY_SIZE; ++h) {
        data.heroes.push_back({h, "Hero " + std::to_string(h), h});
        standin::Equipment equipment;
        equipment.accessory = worn(accessory, h);
        equipment.armor = worn(armor, h);
        equipment.helmet = worn(helmet, h);
        equipment.weapon = worn(weapon, h);
        equipment.shield = worn(shield, h);
        data.party[static_cast<std::size_t>(h - 1)] = standin::PartyEntry{h, 0, equipment};
    }
    const struct {
        std::int32_t layer;
        EquipSlot slot;
    } layers[layersPerHero] = {{-2, accessory}, {-1, armor}, {1, armor},   {2, helmet},
                               {3, weapon},     {4, shield}, {5, accessory}};
    for (std::int32_t h = 1; h <= VESTARO_PARTY_SIZE; ++h)
        for (std::int32_t l = 0; l < layersPerHero; ++l)
            game.rules.insert({layers[l].layer, layers[l].slot,
                               VESTARO_PARTY_SIZE + 1 + (h - 1) * layersPerHero + l, {h, 40 + h},
                               {worn(layers[l].slot, h), 1000 + h}});
    std::mt19937 random(500);
    std::uniform_int_distribution<std::int32_t> layer(-5, 10), slot(1, 5), set(1, 32),
        item(2000, tableSize), otherHero(100, tableSize);
    for (std::int32_t i = 0; game.rules.size() < 500; ++i) {
        const std::int32_t hero = i % 2 == 0 ? 1 + i / 2 % VESTARO_PARTY_SIZE : otherHero(random);
        game.rules.insert({layer(random), slot(random), set(random), {hero, otherHero(random)},
                           {item(random), item(random)}});
    }
    game.rules.walk();  // as the plug-in's loadRules makes it
    return game;
}

// The demo game as committed, copied into the current folder.
Game demoGame() {
    const fs::path demo = VESTARO_DEMO_DIR;
    fs::copy(demo, fs::current_path(), fs::copy_options::recursive);
    Game game;
    game.data = standin::loadGameData(standin::gameFileName);
    loadRulesFromFile("OndrelPlugins/Vestaro.csv",
                      {game.data.battlerSetCount, game.data.itemCount}, game.rules);
    game.rules.walk();  // as the plug-in's loadRules makes it
    return game;
}

// The host's picture loads of one pass: which files, how many times, and the processor time in
// them. Each load is timed by the clock on both sides of it.
struct PassLoads {
    std::map<std::string, int> loadsByFile;
    double seconds = 0;
    int count = 0;
};

// Runs one pass with the host's loader timed.
PassLoads passWithTimedLoads(const VestaroHostTable& host, double& passSeconds) {
    static PassLoads* loads = nullptr;
    static void (*hostLoad)(void*, PaletteImage*, const HostString*, std::uint8_t) = nullptr;
    PassLoads result;
    VestaroHostTable timing = host;
    timing.loadPicture = [](void* context, PaletteImage* image, const HostString* path,
                            std::uint8_t flag) {
        const double start = threadSeconds();
        hostLoad(context, image, path, flag);
        loads->seconds += threadSeconds() - start;
        ++loads->count;
        ++loads->loadsByFile[std::string(hostStringBytes(path))];
    };
    loads = &result;
    hostLoad = host.loadPicture;
    bindHost(&timing);
    passSeconds = secondsPerIteration([] { applyWardrobe(); }, 1);
    bindHost(&host);
    loads = nullptr;
    return result;
}

// What reading the clock adds between two readings of it. A timed load adds that much to the
// time counted as loading and twice that to the pass, so the pass less the loads holds it once
// per load, and it is taken off again.
double clockReadingSeconds() {
    std::vector<double> deltas;
    for (int i = 0; i < 1001; ++i) {
        const double first = threadSeconds();
        deltas.push_back(threadSeconds() - first);
    }
    return spreadOf(deltas).median;
}

// The plug-in's own work is the pass less the host's loads in it. The first pass after the rules
// load, the first battle start a player waits for, is told on its own line: whatever it does that
// later passes do not (preparing what the walk reads, first uses of memory) counts there.
void passFigures(const char* name, Game game) {
    standin::StandinHost host(game.data);
    bindHost(&host.table());
    const double clockReading = clockReadingSeconds();
    ruleStore().swap(game.rules);
    double first = 0;
    const PassLoads firstLoads = passWithTimedLoads(host.table(), first);
    first -= 2 * firstLoads.count * clockReading;
    std::vector<double> passes, own;
    PassLoads loads;
    for (int round = 0; round < rounds; ++round) {
        double pass = 0;
        loads = passWithTimedLoads(host.table(), pass);
        passes.push_back(pass - 2 * loads.count * clockReading);
        own.push_back(pass - loads.seconds - loads.count * clockReading);
    }
    ruleStore().swap(game.rules);
    bindHost(nullptr);
    int most = 0;
    for (const auto& [file, count] : loads.loadsByFile) most = std::max(most, count);
    const std::string prefix = std::string(name) + ", ";
    printTime(prefix + "own work per battle start", spreadOf(own), ownWorkGoal, "<= 1 ms");
    printTime(prefix + "whole pass", spreadOf(passes), passGoal, "<= 8 ms");
    printFigure(prefix + "first pass after loading", timeText(first), "<= 8 ms", first <= passGoal);
    char perSheet[64];
    std::snprintf(perSheet, sizeof perSheet, "%d loads of %zu sheets (at most %d each)", loads.count,
                  loads.loadsByFile.size(), most);
    printFigure(prefix + "loads per distinct sheet", perSheet, "one each", most == 1);
}

// The host's work in a pass without the plug-in's, for counting instructions: each file the pass
// loaded, loaded into a working image of the host's, the images kept to the end as the pass does.
void hostLoadsOf(const std::map<std::string, int>& files) {
    std::vector<PaletteImage*> images;
    for (const auto& [file, count] : files) {
        PaletteImage* image = createImage();
        if (image == nullptr) throw std::runtime_error("the host made no working image");
        images.push_back(image);
        loadFile(*image, file, true, true);
    }
    for (PaletteImage*& image : images) destroyImage(image);
}

// Rules that no party member matches: half name the party's battler set (so that both membership
// tests run), none names an item anybody wears. Layers spread around 0.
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

// A party that paints nothing (every pose of its battler set is of another kind), so that its
// pass is the clearing, the walk over the rules and the mirroring.
standin::GameData quietParty() {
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
    return game;
}

// The walk's cost per pass: the quiet party's pass with the rules less the same pass without.
void walkFigures() {
    standin::StandinHost host(quietParty());
    bindHost(&host.table());
    for (const std::size_t count : {1'000, 10'000, 100'000, 1'000'000}) {
        RuleStore idle = idleRules(count, 1);
        RuleStore none;
        const int iterations = static_cast<int>(std::max<std::size_t>(1, 100'000 / count));
        std::vector<double> walks;
        for (int round = 0; round < (count >= 1'000'000 ? 7 : rounds); ++round) {
            ruleStore().swap(idle);
            const double with = secondsPerIteration([] { applyWardrobe(); }, iterations);
            ruleStore().swap(idle);
            ruleStore().swap(none);
            const double without = secondsPerIteration([] { applyWardrobe(); }, iterations);
            ruleStore().swap(none);
            walks.push_back(with - without);
        }
        const std::string name = "rule walk per pass, " + std::to_string(count) + " rules";
        if (count == walkGoalRules)
            printTime(name, spreadOf(walks), walkGoal, "<= 0.5 ms");
        else
            printFigure(name, spreadText(spreadOf(walks)), "", false);
    }
    bindHost(nullptr);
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

void loadingFigures() {
    for (const std::size_t rows : {1'000, 10'000}) {
        const std::string path = "rules-" + std::to_string(rows) + ".csv";
        writeRuleFile(path, rows);
        std::vector<double> load;
        std::size_t stored = 0;
        for (int round = 0; round < rounds; ++round) {
            RuleStore store;
            load.push_back(secondsPerIteration(
                [&] { loadRulesFromFile(path, {tableSize, tableSize}, store); }, 1));
            stored = store.size();
        }
        printFigure("rule file of " + std::to_string(rows) + " rows (" + std::to_string(stored) +
                        " rules), load",
                    spreadText(spreadOf(load)), "", false);
    }
}

// Runs the parts named (heavy, demo, walk, loading), or all of them.
void run(const std::set<std::string>& parts) {
    const auto wanted = [&](const char* part) { return parts.empty() || parts.count(part) != 0; };
    printHeading();
    if (wanted("heavy")) {
        const fake::TempGameFolder folder;
        passFigures("heavy game", heavyGame());
    }
    if (wanted("demo")) {
        const fake::TempGameFolder folder;
        passFigures("demo game", demoGame());
    }
    if (wanted("walk")) walkFigures();
    if (wanted("loading")) {
        const fake::TempGameFolder folder;
        loadingFigures();
    }
}

// One piece of work `times` times after its set-up, for counting instructions.
void repeat(const std::string& work, int times) {
    const fake::TempGameFolder folder;
    const auto passes = [&](Game game, bool loadsOnly) {
        standin::StandinHost host(game.data);
        bindHost(&host.table());
        ruleStore().swap(game.rules);
        double pass = 0;
        const std::map<std::string, int> files = passWithTimedLoads(host.table(), pass).loadsByFile;
        for (int i = 0; i < times; ++i) {
            if (loadsOnly) hostLoadsOf(files);
            else applyWardrobe();
        }
        ruleStore().swap(game.rules);
        bindHost(nullptr);
    };
    if (work == "heavy-pass" || work == "heavy-loads") {
        passes(heavyGame(), work == "heavy-loads");
    } else if (work == "demo-pass" || work == "demo-loads") {
        passes(demoGame(), work == "demo-loads");
    } else if (work == "walk-10000" || work == "walk-0") {
        standin::StandinHost host(quietParty());
        bindHost(&host.table());
        // Both make the store, so that the set-up is the same work.
        RuleStore rules = idleRules(walkGoalRules, 1);
        if (work == "walk-0") rules.clear();
        ruleStore().swap(rules);
        for (int i = 0; i < times; ++i) applyWardrobe();
        ruleStore().swap(rules);
        bindHost(nullptr);
    } else {
        throw std::runtime_error("no work named " + work);
    }
}

}  // namespace
}  // namespace vestaro::bench

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--repeat")
            vestaro::bench::repeat(argv[2], std::atoi(argv[3]));
        else
            vestaro::bench::run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vestaro_pass_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
