// The order in which battler sets are painted into a hero's poses.
#include "compose/layer_plan.h"

#include <iterator>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "host/bound_host.h"
#include "slot_codes.h"

namespace vestaro {
namespace {

constexpr EquipSlot accessory = 1;
using test_slots::armor;
using test_slots::helmet;
using test_slots::weapon;
constexpr EquipSlot shield = 5;

// A hero of battler set 7 wearing accessory 1, armor 30, helmet 0, weapon 12, shield 5.
Outfit heroOfSet7() {
    Outfit outfit;
    outfit.battlerSet = 7;
    outfit.items = {0, 1, 30, 0, 12, 5};
    return outfit;
}

struct PlanCase {
    std::string name;
    std::vector<WardrobeRule> rules;
    std::vector<std::int32_t> expected;  // painted battler sets, bottom first
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PlanCase& testCase, std::ostream* out) { *out << testCase.name; }

class PlanLayersTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanLayersTest, PaintsMatchingRulesInStoreOrderAroundTheOwnSet) {
    const RuleStore store(GetParam().rules.begin(), GetParam().rules.end());
    std::vector<std::int32_t> painted;
    for (const PlannedLayer& layer : planLayers(heroOfSet7(), store)) painted.push_back(layer.battlerSet);
    EXPECT_EQ(painted, GetParam().expected);
}

// Every rule below matches the outfit of heroOfSet7 unless its name says otherwise. The rules are
// listed in an order other than the store's where that order matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanLayersTest,
    ::testing::Values(
        PlanCase{"NoRules", {}, {7}},
        PlanCase{"WorkedExample",  // R1 under the own set, R2 over it, R3 does not match
                 {{3, helmet, 42, {7}, {5}}, {-1, armor, 40, {7}, {30}}, {0, weapon, 41, {7, 8}, {12, 13}}},
                 {40, 7, 41}},
        PlanCase{"OnlyNegativeLayersOwnSetLast",
                 {{-1, armor, 40, {7}, {30}}, {-5, weapon, 41, {7}, {12}}},
                 {41, 40, 7}},
        PlanCase{"OnlyNegativeLayersNoneMatching",
                 {{-1, armor, 40, {8}, {30}}},
                 {7}},
        PlanCase{"LayerZeroIsOverTheOwnSet", {{0, armor, 40, {7}, {30}}}, {7, 40}},
        PlanCase{"OwnSetBeforeFirstNonNegativeRuleEvenIfItDoesNotMatch",
                 {{-2, armor, 40, {7}, {30}}, {1, helmet, 41, {7}, {99}}, {2, weapon, 42, {7}, {12}}},
                 {40, 7, 42}},
        PlanCase{"EqualLayersBySlotCode",
                 {{1, shield, 50, {7}, {5}}, {1, helmet, 51, {7}, {0}}, {1, armor, 52, {7}, {30}},
                  {1, accessory, 53, {7}, {1}}, {1, weapon, 54, {7}, {12}}},
                 {7, 53, 52, 51, 54, 50}},
        PlanCase{"EqualLayerAndSlotByPaintedSet",
                 {{1, armor, 60, {7}, {30}}, {1, armor, 20, {7}, {30}}, {1, armor, 40, {7}, {30}}},
                 {7, 20, 40, 60}},
        PlanCase{"ItemZeroMatchesAnEmptySlot", {{0, helmet, 40, {7}, {0}}}, {7, 40}},
        PlanCase{"SlotIsReadByNameNotPosition",  // the accessory's id under a weapon rule
                 {{0, weapon, 40, {7}, {1}}},
                 {7}},
        PlanCase{"OtherHeroSetDoesNotMatch", {{0, weapon, 40, {6, 8}, {12}}}, {7}},
        PlanCase{"OwnSetWaitsForTheFirstNonNegativeLayerInStoreOrder",
                 {{5, weapon, 44, {7}, {12}}, {-3, weapon, 43, {7}, {12}}, {0, armor, 45, {6}, {30}}},
                 {43, 7, 44}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(PlanLayers, NamesTheRuleBehindEachLayerAndNoneForTheOwnSet) {
    const RuleStore store{{-1, armor, 40, {7}, {30}}, {2, weapon, 41, {7}, {12}}};
    const std::vector<PlannedLayer> layers = planLayers(heroOfSet7(), store);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].rule, &*store.begin());
    EXPECT_EQ(layers[1].rule, nullptr);
    EXPECT_EQ(layers[2].rule, &*std::prev(store.end()));
}

TEST(OutfitOf, ReadsTheEffectiveSetAndEachSlotByName) {
    fake::FakeHost host;
    const BoundHost bound(host.table());
    host.setHeroTemplate(3, 9);
    HeroRecord& hero = host.addHero(3);
    hero.weapon = 4;
    hero.shield = -1;
    hero.armor = 2;
    hero.helmet = 3;
    hero.accessory = 1;

    Outfit outfit = outfitOf(hero);
    EXPECT_EQ(outfit.battlerSet, 9);
    EXPECT_EQ(outfit.items, (std::array<std::int32_t, 6>{0, 1, 2, 3, 4, -1}));

    // A replaced battler set is matched by its replacement, not by the template's.
    hero.battlerSetOverride = 11;
    EXPECT_EQ(outfitOf(hero).battlerSet, 11);
}

struct SlotCase {
    EquipSlot slot;
    std::int32_t expected;
};

void PrintTo(const SlotCase& c, std::ostream* out) { *out << "slot " << c.slot; }

class EquippedItemTest : public ::testing::TestWithParam<SlotCase> {
protected:
    fake::FakeHost host;
    BoundHost bound{host.table()};
};

// The record keeps weapon, shield, armor, helmet, accessory; the slot codes go by name.
TEST_P(EquippedItemTest, ReadsTheSlotByNameSignExtended) {
    HeroRecord& hero = host.addHero(1);
    hero.weapon = 11;
    hero.shield = -2;
    hero.armor = 33;
    hero.helmet = -32768;
    hero.accessory = 55;
    EXPECT_EQ(equippedItem(hero, GetParam().slot), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Slots, EquippedItemTest,
                         ::testing::Values(SlotCase{1, 55}, SlotCase{2, 33}, SlotCase{3, -32768},
                                           SlotCase{4, 11}, SlotCase{5, -2}, SlotCase{0, 0},
                                           SlotCase{6, 0}, SlotCase{-1, 0}));

}  // namespace
}  // namespace vestaro
