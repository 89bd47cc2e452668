#include "rules/equip_slot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "compose/layer_plan.h"

namespace vestaro {
namespace {

TEST(SlotFromKeyword, OnlyExactUpperCaseKeywordsAreKnown) {
    const struct {
        std::string text;
        EquipSlot slot;
    } cases[] = {
        {"ACCESSORY", 1}, {"ARMOR", 2},   {"HELMET", 3},  {"WEAPON", 4},    {"SHIELD", 5},
        {"armor", 0},     {"Armor", 0},   {"ARMOR ", 0},  {" ARMOR", 0},    {"ARMOR\r", 0},
        {"ARMOUR", 0},    {"ARMO", 0},    {"", 0},        {"\"ARMOR\"", 0}, {"SHIELDS", 0},
        {std::string("ARMOR\0", 6), 0},
        // Same length as a keyword, another text.
        {"XELMET", 0}, {"HELMEX", 0}, {"WEAPOX", 0}, {"ACCESSORX", 0}, {"ARMXR", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(slotFromKeyword(c.text), c.slot) << '"' << c.text << '"';
}

// The pass reads a rule's slot through equippedItem; the tool, game.json and the host records
// through the table. Each row must reach the member the pass reads for its code.
TEST(EquipSlots, EachRowReachesTheItemThePassReadsForItsCode) {
    HeroRecord hero{};
    std::int16_t item = 100;
    for (const EquipSlotRow<HeroRecord>& slot : equipSlots<>) hero.*slot.item = ++item;

    std::set<std::int32_t> seen;
    for (const EquipSlotRow<HeroRecord>& slot : equipSlots<>) {
        EXPECT_EQ(equippedItem(hero, slot.code), hero.*slot.item) << slot.name;
        EXPECT_EQ(slotFromKeyword(slot.keyword), slot.code) << slot.name;
        seen.insert(hero.*slot.item);
    }
    EXPECT_EQ(seen.size(), slotCount) << "two rows name one member";
}

// Our own records keep the items under the host record's names; a copy goes slot by slot.
TEST(EquipSlots, CopyGoesSlotBySlotBetweenRecordsOfTheSameNames) {
    struct Worn {
        std::int16_t accessory = 5;  // declared in another order than the host's record
        std::int16_t weapon = 1;
        std::int16_t helmet = 4;
        std::int16_t shield = -2;
        std::int16_t armor = 3;
    } worn;
    HeroRecord hero{};
    copyEquipment(hero, worn);
    EXPECT_EQ(hero.weapon, 1);
    EXPECT_EQ(hero.shield, -2);
    EXPECT_EQ(hero.armor, 3);
    EXPECT_EQ(hero.helmet, 4);
    EXPECT_EQ(hero.accessory, 5);
}

// Messages list the keywords in code order and the names in the record's order.
TEST(EquipSlots, ListsForMessages) {
    EXPECT_EQ(slotKeywordList(), "ACCESSORY, ARMOR, HELMET, WEAPON or SHIELD");
    EXPECT_EQ(slotKeywordList(" or ", " or "), "ACCESSORY or ARMOR or HELMET or WEAPON or SHIELD");
    EXPECT_EQ(slotNameList(), "weapon, shield, armor, helmet or accessory");
    EXPECT_EQ(slotNameList(", ", ", "), "weapon, shield, armor, helmet, accessory");
}

}  // namespace
}  // namespace vestaro
