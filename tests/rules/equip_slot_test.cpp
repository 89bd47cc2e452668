#include "rules/equip_slot.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vestaro
