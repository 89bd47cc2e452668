// Gear that rules paint for other battler sets only, as the party sees it.
#include <gtest/gtest.h>

#include "core/gear_left_bare.h"

namespace vestaro::tool {
namespace {

constexpr EquipSlot armor = 2;
constexpr EquipSlot weapon = 4;

WardrobeRule rule(EquipSlot slot, IdSet items, IdSet heroSets, std::int32_t paint) {
    return WardrobeRule{.layer = 1, .slot = slot, .paintBattlerSet = paint, .heroBattlerSets = heroSets, .itemIds = items};
}

TEST(GearPaintedOnlyForOthers, NamesTheWornItemsWhoseRulesAllListOtherBattlerSets) {
    // The demo's way: one staff drawn for the slender builds (2, 3), one for the broad (1, 4).
    const RuleStore store{rule(weapon, {13}, {2, 3}, 17), rule(weapon, {13}, {1, 4}, 19),
                          rule(armor, {23}, {1}, 6), rule(armor, {21}, {2, 3}, 14)};
    standin::Equipment worn;
    worn.weapon = 13;
    worn.armor = 23;
    worn.helmet = 99;  // no rule paints it at all: nothing to say

    // A Cleric (4): the staff has a rule of hers, the plate has rules only for the Knight (1).
    const std::vector<BareGear> cleric = gearPaintedOnlyForOthers(4, worn, store);
    ASSERT_EQ(cleric.size(), 1u);
    EXPECT_EQ(cleric[0].slot, armor);
    EXPECT_EQ(cleric[0].item, 23);
    ASSERT_EQ(cleric[0].rules.size(), 1u);
    EXPECT_EQ(cleric[0].rules[0]->heroBattlerSets, IdSet({1}));

    EXPECT_TRUE(gearPaintedOnlyForOthers(1, worn, store).empty());

    // A rule of the wrong slot does not paint the item where it is worn.
    standin::Equipment wrongSlot;
    wrongSlot.weapon = 23;
    EXPECT_TRUE(gearPaintedOnlyForOthers(4, wrongSlot, store).empty());
}

}  // namespace
}  // namespace vestaro::tool
