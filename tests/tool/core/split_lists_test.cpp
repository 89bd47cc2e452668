// Id lists split into cells, put together again where the header shows how.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/split_lists.h"
#include "rules/row_reader.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

std::vector<std::string_view> cut(std::string_view line) {
    std::vector<std::string_view> fields;
    cutFields(line, fields);
    return fields;
}

TEST(MeantColumnCount, IsTheHeadersNamedCellsAndNeverFewerThanARuleNeeds) {
    EXPECT_EQ(meantColumnCount(cut("name,items,slot,note,set,layer,note,heroes")), 8u);
    // A spreadsheet pads the header with empty cells as wide as its widest row.
    EXPECT_EQ(meantColumnCount(cut("name,items,slot,note,set,layer,note,heroes,,")), 8u);
    EXPECT_EQ(meantColumnCount(cut("name,items,slot,note,set,layer,note,heroes,comment")), 9u);
    EXPECT_EQ(meantColumnCount(cut("name,items,slot")), 8u);
}

struct SplitCase {
    const char* row;
    std::size_t meantColumns;
    SplitVerdict verdict;
    const char* rejoined;  // the fields joined with '|', for rejoined rows
    bool splitsShown = false;  // another row of the file shows a split item list
};

std::string joined(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields) text += (text.empty() ? "" : "|") + field;
    return text;
}

class ReadSplitLists : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ReadSplitLists, FindsTheOneWayBackOrSaysItIsNotCertain) {
    const SplitCase& c = GetParam();
    const SplitReading reading = readSplitLists(cut(c.row), c.meantColumns, c.splitsShown);
    EXPECT_EQ(reading.verdict, c.verdict);
    if (c.verdict == SplitVerdict::rejoined) {
        EXPECT_EQ(joined(reading.fields), c.rejoined);
    }
}

const SplitCase splitCases[] = {
    // Not split: as many cells as the header names, with or without the padding.
    {"Red cloak,31,ACCESSORY,note,5,-1,note,1;4", 8, SplitVerdict::whole, ""},
    {"Pointed hat,27,HELMET,Pointed Hat,15,2,Mage,2,,", 8, SplitVerdict::whole, ""},
    // The hero list split, the row padded by one empty cell, in a file that shows its lists were
    // split; alone, the id past the header's columns may as well be a note.
    {"Red cloak,31,ACCESSORY,note,5,-1,note,1,4,", 8, SplitVerdict::rejoined,
     "Red cloak|31|ACCESSORY|note|5|-1|note|1;4", true},
    {"Red cloak,31,ACCESSORY,note,5,-1,note,1,4,", 8, SplitVerdict::uncertain, "", false},
    {"Red cloak,31,ACCESSORY,note,5,-1,note,1,2024", 8, SplitVerdict::uncertain, "", false},
    // Both lists split: the slot is the first cell after the items that is not an id.
    {"Sword,11,12,WEAPON,note,9,3,note,1,4", 8, SplitVerdict::rejoined, "Sword|11;12|WEAPON|note|9|3|note|1;4", true},
    {"Round shield,16,18,20,SHIELD,,12,4,,1,4,5", 8, SplitVerdict::rejoined,
     "Round shield|16;18;20|SHIELD||12|4||1;4;5", true},
    // The item list alone split: nothing past the header's columns, no doubt.
    {"Sword,11,12,WEAPON,note,9,3,note,1", 8, SplitVerdict::rejoined, "Sword|11;12|WEAPON|note|9|3|note|1"},
    // A named ninth column stays where it is; what lies past it is text, not an id.
    {"Sword,11,12,WEAPON,note,9,3,note,1,4,comment", 9, SplitVerdict::rejoined,
     "Sword|11;12|WEAPON|note|9|3|note|1;4|comment"},
    // A note beyond the header's columns is not a split list.
    {"Mace,15,WEAPON,Mace,10,3,note,1,a note of my own", 8, SplitVerdict::whole, ""},
    // Split, as the id where the slot should be shows, but the hero cells are not ids.
    {"Sword,11,12,WEAPON,note,9,3,note,1,four", 8, SplitVerdict::uncertain, ""},
    // Split, but more item pieces than extra cells: no one way to put it together.
    {"Sword,11,12,13,WEAPON,note,9,3,note", 8, SplitVerdict::uncertain, ""},
    // Nothing but ids: no slot anywhere.
    {"1,2,3,4,5,6,7,8,9", 8, SplitVerdict::uncertain, ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, ReadSplitLists, ::testing::ValuesIn(splitCases));

TEST(ShowsSplitLists, OnlyAnItemListSplitShowsItBeyondDoubt) {
    const std::string header = "name,items,slot,note,set,layer,note,heroes\n";
    EXPECT_TRUE(showsSplitLists(header + "Red cloak,31,ACCESSORY,,5,-1,,1,4\nSword,11,12,WEAPON,,9,3,,1\n"));
    EXPECT_FALSE(showsSplitLists(header + "Red cloak,31,ACCESSORY,,5,-1,,1,4\nSword,11;12,WEAPON,,9,3,,1\n"));
    // The header is no row.
    EXPECT_FALSE(showsSplitLists("Sword,11,12,WEAPON,,9,3,,1\n"));
}

struct MeantCase {
    const char* name;
    std::string row;
    FileShape shape = FileShape::plain;
    bool quotedComma = false;
    bool listsSplit = false;
    bool tooLong = false;
    std::size_t meantColumns = 8;
    SplitVerdict verdict = SplitVerdict::whole;
    const char* text = "";  // the row put together again, for rejoined rows
};

class RowAsMeantCases : public ::testing::TestWithParam<MeantCase> {};

TEST_P(RowAsMeantCases, ReadsTheRowAsItWasMeantOnlyWhereASplitCanBe) {
    const MeantCase& c = GetParam();
    std::vector<std::string_view> fields;
    RowEvent event;
    event.text = c.row;
    event.tooLong = c.tooLong;
    event.fieldCount = cutFields(c.row, fields, keptFieldCount);
    event.fields = fields;
    ShapeFinding shape;
    shape.shape = c.shape;
    shape.listsSplit = c.listsSplit;
    const RowAsMeant meant = readRowAsMeant(event, shape, c.quotedComma, c.meantColumns);
    EXPECT_EQ(meant.verdict, c.verdict);
    EXPECT_EQ(meant.text, c.text);
}

const std::string splitHeroes = "Red cloak,31,ACCESSORY,note,5,-1,note,1,4";

INSTANTIATE_TEST_SUITE_P(
    Rows, RowAsMeantCases,
    ::testing::Values(
        MeantCase{.name = "whole", .row = "Red cloak,31,ACCESSORY,note,5,-1,note,1;4"},
        MeantCase{.name = "paddedOnly", .row = "Pointed hat,27,HELMET,Pointed Hat,15,2,Mage,2,,"},
        MeantCase{.name = "heroesRejoined", .row = splitHeroes + ",", .listsSplit = true,
                  .verdict = SplitVerdict::rejoined, .text = "Red cloak,31,ACCESSORY,note,5,-1,note,1;4"},
        MeantCase{.name = "heroesOrNotes", .row = splitHeroes + ",", .verdict = SplitVerdict::uncertain},
        MeantCase{.name = "bothListsRejoined", .row = "Sword,11,12,WEAPON,note,9,3,note,1,4", .listsSplit = true,
                  .verdict = SplitVerdict::rejoined, .text = "Sword,11;12,WEAPON,note,9,3,note,1;4"},
        MeantCase{.name = "uncertain", .row = "Sword,11,12,WEAPON,note,9,3,note,1,four",
                  .verdict = SplitVerdict::uncertain},
        // The header names a ninth column: nine fields are whole.
        MeantCase{.name = "headersNinthColumn", .row = splitHeroes, .meantColumns = 9},
        // Another cause explains the extra cells: the file's shape, or a comma inside quotes.
        MeantCase{.name = "semicolonFile", .row = splitHeroes, .shape = FileShape::semicolonSeparated},
        MeantCase{.name = "everyCellQuoted", .row = splitHeroes, .shape = FileShape::everyCellQuoted},
        MeantCase{.name = "quotedComma", .row = splitHeroes, .quotedComma = true},
        // The loader read past the line, or kept only its first fields: nothing whole to put together.
        MeantCase{.name = "tooLong", .row = splitHeroes, .tooLong = true},
        MeantCase{.name = "moreFieldsThanKept", .row = splitHeroes + std::string(2 * keptFieldCount, ',')}),
    [](const ::testing::TestParamInfo<MeantCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace vestaro::tool
