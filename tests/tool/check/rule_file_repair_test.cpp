// The repair `check --fix` writes: what a spreadsheet did mechanically undone, rows of uncertain
// meaning left and named, nothing written where nothing mechanical went wrong.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check/rule_file_repair.h"
#include "core/file_shape.h"

namespace vestaro::tool {
namespace {

constexpr const char* header = "name,items,slot,note,set,layer,note,heroes\n";

std::string utf16le(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) bytes += {c, '\0'};
    return bytes;
}

struct RepairCase {
    const char* what;
    std::string file;
    std::vector<const FindingKind*> causes;
    std::string repaired;  // empty: nothing written
    std::vector<std::int64_t> uncertainLines;
};

std::ostream& operator<<(std::ostream& out, const RepairCase& c) { return out << c.what; }

class RepairRuleFile : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairRuleFile, UndoesWhatIsMechanicalAndNamesWhatIsNotCertain) {
    const RepairCase& c = GetParam();
    const Repair repair = repairRuleFile(c.file, recogniseShape(c.file));
    EXPECT_EQ(repair.causes, c.causes);
    EXPECT_EQ(repair.text, c.repaired);
    std::vector<std::int64_t> uncertain;
    for (const UncertainRow& row : repair.uncertain) uncertain.push_back(row.line);
    EXPECT_EQ(uncertain, c.uncertainLines);
}

const std::string demoRows = std::string(header) +
                             "Red cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n"
                             "Sword,\"11;12\",WEAPON,,9,3,,\"1;4\"\n"
                             "Pointed hat,27,HELMET,,15,2,Mage,2\n";

const RepairCase repairCases[] = {
    {"a file the plug-in reads as meant", demoRows, {}, "", {}},
    {"unquoted lists that are whole",
     std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1;4\n", {}, "", {}},
    {"lists split into cells: only their rows change, and the lists are quoted",
     "name,items,slot,note,set,layer,note,heroes,,\n"
     "Red cloak,31,ACCESSORY,under,5,-1,Knight,1,4,\n"
     "Sword,11,12,WEAPON,,9,3,,1,4\n"
     "Pointed hat,27,HELMET,,15,2,Mage,2,,\n",
     {&codes::splitLists},
     "name,items,slot,note,set,layer,note,heroes,,\n"
     "Red cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n"
     "Sword,\"11;12\",WEAPON,,9,3,,\"1;4\"\n"
     "Pointed hat,27,HELMET,,15,2,Mage,2,,\n",
     {}},
    {"a split row with CR LF line ends keeps them",
     "h,i,s,n,b,l,n,h\r\nRed cloak,31,ACCESSORY,,5,-1,,1,4\r\nMace,15,WEAPON,,10,3,,1\r\n",
     {&codes::splitLists},
     "h,i,s,n,b,l,n,h\r\nRed cloak,31,ACCESSORY,,5,-1,,\"1;4\"\r\nMace,15,WEAPON,,10,3,,1\r\n",
     {}},
    {"';' between fields, lists in quotes",
     "name;items;slot;note;set;layer;note;heroes\n"
     "Red cloak;31;ACCESSORY;under;5;-1;Knight;\"1;4\"\n"
     "Sword;\"11;12\";WEAPON;;9;3;;\"1;4\"\n"
     "Pointed hat;27;HELMET;;15;2;Mage;2\n",
     {&codes::semicolonSeparated},
     demoRows,
     {}},
    {"tabs between fields",
     "name\titems\tslot\tnote\tset\tlayer\tnote\theroes\n"
     "Red cloak\t31\tACCESSORY\tunder\t5\t-1\tKnight\t1;4\n"
     "Sword\t11;12\tWEAPON\t\t9\t3\t\t1;4\n"
     "Pointed hat\t27\tHELMET\t\t15\t2\tMage\t2\n",
     {&codes::tabSeparated},
     demoRows,
     {}},
    {"every cell in quotes",
     "\"name\",\"items\",\"slot\",\"note\",\"set\",\"layer\",\"note\",\"heroes\"\n"
     "\"Red cloak\",\"31\",\"ACCESSORY\",\"under\",\"5\",\"-1\",\"Knight\",\"1;4\"\n"
     "\"Sword\",\"11;12\",\"WEAPON\",\"\",\"9\",\"3\",\"\",\"1;4\"\n"
     "\"Pointed hat\",\"27\",\"HELMET\",\"\",\"15\",\"2\",\"Mage\",\"2\"\n",
     {&codes::everyCellQuoted},
     demoRows,
     {}},
    {"UTF-16 with its byte order mark, lists unquoted",
     utf16le(std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1;4\n"
                                   "Sword,11;12,WEAPON,,9,3,,1;4\n"
                                   "Pointed hat,27,HELMET,,15,2,Mage,2\n"),
     {&codes::utf16},
     demoRows,
     {}},
    {"lines ending with CR alone",
     "name,items,slot,note,set,layer,note,heroes\r"
     "Red cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"\r"
     "Sword,\"11;12\",WEAPON,,9,3,,\"1;4\"\r"
     "Pointed hat,27,HELMET,,15,2,Mage,2\r",
     {&codes::crOnlyLineEnds},
     demoRows,
     {}},
    {"the last line without a line break",
     std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"",
     {&codes::lastLineWithoutBreak},
     std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n",
     {}},
    {"a split row with no one reading is named and nothing is written",
     std::string(header) + "Sword,11,12,WEAPON,,9,3,,1,four\nMace,15,WEAPON,,10,3,,1\n", {}, "", {2}},
    {"';' between fields, and a name whose comma the plug-in would cut at",
     "name;items;slot;note;set;layer;note;heroes\n"
     "\"Red cloak, long\";31;ACCESSORY;under;5;-1;Knight;\"1;4\"\n"
     "Mace;15;WEAPON;;10;3;;1\n",
     {&codes::semicolonSeparated},
     "name,items,slot,note,set,layer,note,heroes\n"
     "\"Red cloak, long\";31;ACCESSORY;under;5;-1;Knight;\"1;4\"\n"
     "Mace,15,WEAPON,,10,3,,1\n",
     {2}},
};

INSTANTIATE_TEST_SUITE_P(Files, RepairRuleFile, ::testing::ValuesIn(repairCases));

TEST(RepairRuleFileChanges, ShowEachChangedLineBeforeAndAfter) {
    const std::string file = std::string(header) + "Red cloak,31,ACCESSORY,,5,-1,,1,4\nMace,15,WEAPON,,10,3,,1\n";
    const Repair repair = repairRuleFile(file, recogniseShape(file));
    ASSERT_EQ(repair.changes.size(), 1u);
    EXPECT_EQ(repair.changes[0].line, 2);
    EXPECT_EQ(repair.changes[0].before, "Red cloak,31,ACCESSORY,,5,-1,,1,4");
    EXPECT_EQ(repair.changes[0].after, "Red cloak,31,ACCESSORY,,5,-1,,\"1;4\"");
}

}  // namespace
}  // namespace vestaro::tool
