/*
 * Builds the benchmark game in the current directory. Each demo sheet is written as a palette PNG
 * under BattleCharSet and becomes battler set i + 1. The four heroes take the sheets named for
 * them, and twelve wardrobe rules are set against the party's battler sets. The finished game data
 * goes to a host whose table stays bound to the plug-in until the destructor unbinds it. idleRules
 * draws further rules from a fixed seed, naming only ids 100 and above for item ids.
 */
#include "bench_game.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>

#include "host/host_interface.h"
#include "png_writer.h"

namespace vestaro::bench {
namespace {

// Worn items; ids the idle rules never name (they use 100 and above).
constexpr std::int16_t redCloak = 31, violetCape = 32;
constexpr std::int16_t steelPlate = 23, chainMail = 22, leatherVest = 21;
constexpr std::int16_t steelHelm = 26, pointedHat = 27, hood = 28;
constexpr std::int16_t longSword = 1, mace = 2, staff = 3, dagger = 4;

// Slot numbers the matching rules use; idleRules draws slots from 1 to 5, so its rules can name
// these slots too.
constexpr EquipSlot accessory = 1, armor = 2, helmet = 3, weapon = 4;

struct Hero {
    const char* sheet;
    standin::Equipment equipment;
};

// Packs the four worn item ids into an Equipment, in cloak, armour, helmet and weapon order.
standin::Equipment wearing(std::int16_t cloak, std::int16_t body, std::int16_t head,
                           std::int16_t hand) {
    standin::Equipment equipment;
    equipment.accessory = cloak;
    equipment.armor = body;
    equipment.helmet = head;
    equipment.weapon = hand;
    return equipment;
}

}  // namespace

BenchGame::BenchGame() : sheets_(demo::makeDemoSheets()) {
    std::filesystem::create_directories("BattleCharSet");
    standin::GameData game;
    game.battlerSetCount = benchBattlerSetCount;
    game.itemCount = benchItemCount;

    // Battler set i + 1 paints sheet i in every pose.
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        const demo::DemoSheet& sheet = sheets_[i];
        std::string problem;
        if (!standin::writePalettePng(std::filesystem::path("BattleCharSet") / (sheet.name + ".png"),
                                      sheet.picture, problem))
            throw std::runtime_error("cannot write the sheet " + sheet.name + ": " + problem);
        standin::BattlerSetEntry set;
        set.id = static_cast<std::int32_t>(i + 1);
        set.name = sheet.name;
        set.sheet = sheet.name;
        // Every pose reads column 0 of its row from benchPoseRows, so poses sharing a row share a
        // picture.
        for (const std::int32_t row : benchPoseRows) set.poses.push_back({sheet.name, row, 0});
        game.battlerSets.push_back(std::move(set));
    }
    // Gives the battler set id of a named sheet: its position in sheets_ plus one, matching the
    // ids assigned above, so the third sheet is set 3. It throws when no sheet has that name.
    const auto setOf = [this](const std::string& name) {
        const auto found = std::find_if(sheets_.begin(), sheets_.end(),
                                        [&](const demo::DemoSheet& s) { return s.name == name; });
        if (found == sheets_.end()) throw std::runtime_error("the demo art has no sheet " + name);
        return static_cast<std::int32_t>(found - sheets_.begin() + 1);
    };

    const Hero heroes[] = {
        {"Body_Knight", wearing(redCloak, steelPlate, steelHelm, longSword)},
        {"Body_Mage", wearing(violetCape, leatherVest, pointedHat, staff)},
        {"Body_Rogue", wearing(violetCape, leatherVest, hood, dagger)},
        {"Body_Cleric", wearing(redCloak, chainMail, steelHelm, mace)},
    };
    // Hero ids run 1 to 4 in party order, and partyBattlerSets_ keeps each hero's set in that same
    // order for the rules below and for idleRules.
    for (std::size_t position = 0; position < 4; ++position) {
        const std::int32_t heroId = static_cast<std::int32_t>(position + 1);
        const std::int32_t battlerSet = setOf(heroes[position].sheet);
        game.heroes.push_back({heroId, heroes[position].sheet, battlerSet});
        game.party[position] = standin::PartyEntry{heroId, 0, heroes[position].equipment};
        partyBattlerSets_.push_back(battlerSet);
    }
    const std::int32_t knight = partyBattlerSets_[0], mage = partyBattlerSets_[1],
                       rogue = partyBattlerSets_[2], cleric = partyBattlerSets_[3];

    const auto rule = [&](std::int32_t layer, EquipSlot slot, const char* paints,
                          IdSet heroSets, IdSet items) {
        matchingRules_.push_back({layer, slot, setOf(paints), std::move(heroSets), std::move(items)});
    };
    // A hero's set can be named by several rules of one slot while it wears only one of those
    // items. The Knight is named by both armour rules but wears only steelPlate, which with its
    // one cloak, helmet and weapon rule gives it four matches. Cloaks sit on layer -1, the rest on
    // layers 1 to 3.
    rule(-1, accessory, "Broad_RedCloak", {knight, cleric}, {redCloak});
    rule(-1, accessory, "Slender_VioletCape", {mage, rogue}, {violetCape});
    rule(1, armor, "Broad_SteelPlate", {knight, cleric}, {steelPlate});
    rule(1, armor, "Broad_ChainMail", {knight, cleric}, {chainMail});
    rule(1, armor, "Slender_LeatherVest", {mage, rogue}, {leatherVest});
    rule(2, helmet, "Broad_SteelHelm", {knight, cleric}, {steelHelm});
    rule(2, helmet, "Slender_PointedHat", {mage}, {pointedHat});
    rule(2, helmet, "Slender_Hood", {mage, rogue}, {hood});
    rule(3, weapon, "Broad_LongSword", {knight}, {longSword});
    rule(3, weapon, "Broad_Mace", {cleric}, {mace});
    rule(3, weapon, "Slender_Staff", {mage}, {staff});
    rule(3, weapon, "Slender_Dagger", {rogue}, {dagger});

    // The host is built from the finished game data, so every battler set, hero and party entry
    // must be in place before this line.
    host_ = std::make_unique<standin::StandinHost>(game);
    if (!bindHost(&host_->table())) throw std::runtime_error("the plug-in refused the host table");
}

// Unbinding runs in the destructor body, before host_ and the table it owns are destroyed.
BenchGame::~BenchGame() { bindHost(nullptr); }

std::vector<WardrobeRule> BenchGame::idleRules(std::size_t count, std::size_t idsPerSet) const {
    // A fixed seed makes every call with the same arguments return the same rules.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<std::int32_t> layer(-5, 10);
    std::uniform_int_distribution<EquipSlot> slot(1, 5);
    // Ids start at 100, above every worn item id, so no drawn item is ever worn; the range holds
    // 4901 distinct ids.
    std::uniform_int_distribution<std::int32_t> id(100, benchBattlerSetCount);
    std::uniform_int_distribution<std::int32_t> paint(1, static_cast<std::int32_t>(sheets_.size()));
    // Returns idsPerSet distinct ids. A nonzero alsoHolding is inserted first and counts toward
    // that size, so idsPerSet 3 with hero set 2 gives {2 and two random ids}.
    const auto idSet = [&](std::int32_t alsoHolding) {
        std::set<std::int32_t> ids;
        if (alsoHolding != 0) ids.insert(alsoHolding);
        while (ids.size() < idsPerSet) ids.insert(id(random));
        return ids;
    };
    // Drawn until `count` distinct rules exist, so the store holds every one of them.
    std::set<WardrobeRule> rules;
    // The set drops duplicate draws and the loop keeps drawing, so i can pass count. Even draws
    // name the sets of party members 0, 1, 2, 3, 0, ... (for i = 0, 2, 4, 6, 8); odd draws name
    // none.
    for (std::size_t i = 0; rules.size() < count; ++i) {
        const std::int32_t heroSet = i % 2 == 0 ? partyBattlerSets_[i / 2 % 4] : 0;
        rules.insert({layer(random), slot(random), paint(random), idSet(heroSet), idSet(0)});
    }
    // The rules come back in the set's sort order, not in the order they were drawn.
    return {rules.begin(), rules.end()};
}

}  // namespace vestaro::bench
