// The repair `check --fix` writes: each spoiled file gives, read by the plug-in after one repair,
// the rules it was meant to give; a second repair changes nothing; a row of uncertain meaning is
// left as it was and named; nothing is written where nothing mechanical went wrong.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check/rule_file_repair.h"
#include "core/file_shape.h"
#include "core/rule_file_look.h"
#include "rules/rule_loader.h"
#include "temp_game_folder.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// Eight columns, with "note" twice; every hand-made row built on this header should hold eight
// fields, so a ninth or tenth field is a stray cell.
constexpr const char* header = "name,items,slot,note,set,layer,note,heroes\n";
// Each Calc save lies under this folder as <source>/<save>.csv, and init's original lies in its
// "init" subfolder.
const fs::path calcFixtures = fs::path(VESTARO_TEST_DATA_DIR) / "calc";

// Writes the FF FE byte-order mark, then each byte followed by a zero byte; this is the UTF-16LE
// form only for ASCII text, which is all it is given here.
std::string utf16le(std::string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char c : text) bytes += {c, '\0'};
    return bytes;
}

// Turns every LF into a lone CR; the texts given here hold no CR of their own, so none becomes CR
// CR.
std::string withCrOnly(std::string text) {
    for (char& c : text)
        if (c == '\n') c = '\r';
    return text;
}

// Each data row's rule as the plug-in reads it ("-" for a row that gives none), by line.
std::vector<std::string> rulesByLine(const std::string& text) {
    // Records one string per row event, prefixed by the event's line, so two texts compare equal
    // only when every line gives the same rule or none.
    struct Rules : RowObserver {
        std::vector<std::string> rows;
        void row(const RowEvent& event) override {
            std::ostringstream rule;
            rule << event.line << ": ";
            // A row with no candidate, or one the loader did not read, prints "-" alone; a row
            // unreadable in both texts therefore still matches.
            if (event.candidate == nullptr || event.outcome == RowOutcome::notRead) {
                rule << "-";
            } else {
                const WardrobeRule& r = *event.candidate;
                // Lists print in the order they are held, so ids read in another order show as a
                // difference; notes and names are not printed, so they may differ freely.
                rule << "layer " << r.layer << " slot " << r.slot << " paint " << r.paintBattlerSet << " heroes";
                for (const auto id : r.heroBattlerSets) rule << ' ' << id;
                rule << " items";
                for (const auto id : r.itemIds) rule << ' ' << id;
            }
            rows.push_back(rule.str());
        }
    } rules;
    // The store is fresh and thrown away: only what the observer heard is returned.
    std::istringstream in(text);
    RuleStore store;
    loadRulesFrom(in, TableCounts{-1, -1}, store, &rules);
    return rules.rows;
}

// Flattens the line of every left row across all groups and sorts them, so the order of groups in
// repair.left does not matter when compared with SpoiledFile::left.
std::vector<std::int64_t> leftLines(const Repair& repair) {
    std::vector<std::int64_t> lines;
    for (const LeftRows& rows : repair.left)
        for (const LeftRow& row : rows.first) lines.push_back(row.line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// One parameterised case: a spoiled file, what it should read as, the causes the repair must
// report, and the rows it must leave.
struct SpoiledFile {
    std::string what;
    std::string file;
    // A file the plug-in reads as the spoiled one was meant, row by row; a row left as it was reads
    // in it as it stands.
    std::string meant;
    // Compared as a whole vector, so the order must match the repair's own; the cases list utf16,
    // then crOnlyLineEnds, then semicolonSeparated.
    std::vector<const FindingKind*> causes;  // empty: nothing written
    std::vector<std::int64_t> left = {};     // the rows left as they were and named
};

// Prints only the description, so a failure names its case instead of dumping the file's bytes.
std::ostream& operator<<(std::ostream& out, const SpoiledFile& c) { return out << c.what; }

class RepairSpoiledFile : public ::testing::TestWithParam<SpoiledFile> {};

// Repairs once and checks the reported causes and left rows, then compares rules line by line with
// the meant file, then repairs the result again to prove the repair reaches a fixed point.
TEST_P(RepairSpoiledFile, GivesTheMeantRulesAndASecondRepairChangesNothing) {
    const SpoiledFile& c = GetParam();
    // The shape is worked out from the same text and handed in; both calls take the whole file.
    const Repair repair = repairRuleFile(c.file, shapeOfRuleFile(c.file));
    EXPECT_EQ(repair.refused, "");
    EXPECT_EQ(repair.causes, c.causes);
    EXPECT_EQ(leftLines(repair), c.left);
    // With no cause nothing is written, so the untouched file is what the plug-in reads; the
    // repair text must then stay empty.
    const std::string written = repair.causes.empty() ? c.file : repair.text;
    if (repair.causes.empty()) {
        EXPECT_EQ(repair.text, "");
    }
    // Rules, not bytes, are compared: the ';' case writes its note "under; behind" where demoRows
    // has "under", and both still print the same rule for each line.
    EXPECT_EQ(rulesByLine(written), rulesByLine(c.meant));

    // The second pass runs on whatever the first produced, including a file left as it was, and
    // must find no cause and refuse nothing.
    const Repair again = repairRuleFile(written, shapeOfRuleFile(written));
    EXPECT_TRUE(again.causes.empty()) << "a second repair changed it again:\n" << again.text;
    EXPECT_EQ(again.refused, "");
}

// Three rules whose lists of more than one id are quoted; the meant form of most hand-made cases.
const std::string demoRows = std::string(header) +
                             "Red cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n"
                             "Sword,\"11;12\",WEAPON,,9,3,,\"1;4\"\n"
                             "Pointed hat,27,HELMET,,15,2,Mage,2\n";

// ';' between fields, and ';' inside quoted cells, a list's and a name's.
const std::string semicolonRows = "name;items;slot;note;set;layer;note;heroes\n"
                                  "Red cloak;31;ACCESSORY;\"under; behind\";5;-1;Knight;\"1;4\"\n"
                                  "Sword;\"11;12\";WEAPON;;9;3;;\"1;4\"\n"
                                  "Pointed hat;27;HELMET;;15;2;Mage;2\n";

std::vector<SpoiledFile> handMadeCases() {
    // Example: in "lists split into cells" the Sword row reads Sword|11|12|WEAPON|…|1|4, ten
    // fields, and the header gains two empty titles to match; the expected result is demoRows with
    // cause splitLists and no row left.
    return {
        {"a file the plug-in reads as meant", demoRows, demoRows, {}},
        {"unquoted lists that are whole", std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1;4\n",
         std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1;4\n", {}},
        {"lists split into cells, shown beyond doubt by a split item list",
         "name,items,slot,note,set,layer,note,heroes,,\n"
         "Red cloak,31,ACCESSORY,under,5,-1,Knight,1,4,\n"
         "Sword,11,12,WEAPON,,9,3,,1,4\n"
         "Pointed hat,27,HELMET,,15,2,Mage,2,,\n",
         demoRows, {&codes::splitLists}},
        {"a hero list split alone: the ids past the header may be notes",
         std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1,4\nMace,15,WEAPON,,10,3,,1\n",
         std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1,4\nMace,15,WEAPON,,10,3,,1\n", {}, {2}},
        {"a number in a ninth, untitled column",
         std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1,2024\nMace,15,WEAPON,,10,3,,1\n",
         std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1,2024\nMace,15,WEAPON,,10,3,,1\n", {}, {2}},
        {"a split row with no one reading",
         std::string(header) + "Sword,11,12,WEAPON,,9,3,,1,four\nMace,15,WEAPON,,10,3,,1\n",
         std::string(header) + "Sword,11,12,WEAPON,,9,3,,1,four\nMace,15,WEAPON,,10,3,,1\n", {}, {2}},
        {"';' between fields, ';' inside quoted cells", semicolonRows, demoRows, {&codes::semicolonSeparated}},
        {"';' between fields, ';' inside quoted cells, CR alone ending lines", withCrOnly(semicolonRows), demoRows,
         {&codes::crOnlyLineEnds, &codes::semicolonSeparated}},
        {"';' between fields, ';' inside quoted cells, UTF-16", utf16le(semicolonRows), demoRows,
         {&codes::utf16, &codes::semicolonSeparated}},
        {"';' between fields, UTF-16 with CR alone ending lines", utf16le(withCrOnly(semicolonRows)), demoRows,
         {&codes::utf16, &codes::crOnlyLineEnds, &codes::semicolonSeparated}},
        {"tabs between fields",
         "name\titems\tslot\tnote\tset\tlayer\tnote\theroes\n"
         "Red cloak\t31\tACCESSORY\tunder\t5\t-1\tKnight\t1;4\n"
         "Sword\t11;12\tWEAPON\t\t9\t3\t\t1;4\n"
         "Pointed hat\t27\tHELMET\t\t15\t2\tMage\t2\n",
         demoRows, {&codes::tabSeparated}},
        {"every cell in quotes",
         "\"name\",\"items\",\"slot\",\"note\",\"set\",\"layer\",\"note\",\"heroes\"\n"
         "\"Red cloak\",\"31\",\"ACCESSORY\",\"under\",\"5\",\"-1\",\"Knight\",\"1;4\"\n"
         "\"Sword\",\"11;12\",\"WEAPON\",\"\",\"9\",\"3\",\"\",\"1;4\"\n"
         "\"Pointed hat\",\"27\",\"HELMET\",\"\",\"15\",\"2\",\"Mage\",\"2\"\n",
         demoRows, {&codes::everyCellQuoted}},
        {"UTF-16, lists unquoted",
         utf16le(std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1;4\n"
                                       "Sword,11;12,WEAPON,,9,3,,1;4\n"),
         std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,1;4\nSword,11;12,WEAPON,,9,3,,1;4\n",
         {&codes::utf16}},
        {"CR alone ending lines", withCrOnly(demoRows), demoRows, {&codes::crOnlyLineEnds}},
        {"the last line without a line break", std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"",
         std::string(header) + "Red cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n", {&codes::lastLineWithoutBreak}},
        {"';' file: rules already in commas are left valid",
         semicolonRows + "Mace,15,WEAPON,,10,3,,1\nRed cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n",
         demoRows + "Mace,15,WEAPON,,10,3,,1\nRed cloak,31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n",
         {&codes::semicolonSeparated}, {5, 6}},
        {"';' file: a comma inside a quoted name",
         "name;items;slot;note;set;layer;note;heroes\n"
         "\"Red cloak, long\";31;ACCESSORY;under;5;-1;Knight;\"1;4\"\n"
         "Mace;15;WEAPON;;10;3;;1\n",
         std::string(header) + "\"Red cloak, long\";31;ACCESSORY;under;5;-1;Knight;\"1;4\"\nMace,15,WEAPON,,10,3,,1\n",
         {&codes::semicolonSeparated}, {2}},
        {"a comma inside a quoted name in a plain file",
         std::string(header) + "\"Red cloak, long\",31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n",
         std::string(header) + "\"Red cloak, long\",31,ACCESSORY,under,5,-1,Knight,\"1;4\"\n", {}, {2}},
        {"a quote that never closes",
         "name;items;slot;note;set;layer;note;heroes\n\"Red cloak;31;ACCESSORY;;5;-1;;1\nMace;15;WEAPON;;10;3;;1\n",
         std::string(header) + "\"Red cloak;31;ACCESSORY;;5;-1;;1\nMace,15,WEAPON,,10,3,,1\n",
         {&codes::semicolonSeparated}, {2}},
        {"a line break inside a quoted note",
         "name;items;slot;note;set;layer;note;heroes\nRed cloak;31;ACCESSORY;\"two\nlines\";5;-1;;1\n"
         "Mace;15;WEAPON;;10;3;;1\n",
         std::string(header) + "Red cloak;31;ACCESSORY;\"two\nlines\";5;-1;;1\nMace,15,WEAPON,,10,3,,1\n",
         {&codes::semicolonSeparated}, {2}},
        {"a list whose cell starts with a quote: written anew it would read otherwise",
         "name;items;slot;note;set;layer;note;heroes\nRed;\"\"\"1;4\";ACCESSORY;;5;-1;;1\nMace;15;WEAPON;;10;3;;1\n",
         std::string(header) + "Red;\"\"\"1;4\";ACCESSORY;;5;-1;;1\nMace,15,WEAPON,,10,3,,1\n",
         {&codes::semicolonSeparated}, {2}},
        {"an empty hero list as the last cell keeps its field",
         "name;items;slot;note;set;layer;note;heroes\nRed cloak;31;ACCESSORY;;5;-1;;\nMace;15;WEAPON;;10;3;;1\n",
         std::string(header) + "Red cloak,31,ACCESSORY,,5,-1,,,\nMace,15,WEAPON,,10,3,,1\n",
         {&codes::semicolonSeparated}},
    };
}

// Calc's own saves of the demo's rule file and of init's, each meaning the original's rules.
std::vector<SpoiledFile> calcCases() {
    // Two sources times eight saves give sixteen cases, each meaning its source's rules; left
    // stays at its default, so no row may be left.
    std::vector<SpoiledFile> cases;
    const std::pair<const char*, fs::path> sources[] = {
        {"demo", fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo" / "OndrelPlugins" / "Vestaro.csv"},
        {"init", calcFixtures / "init" / "original.csv"},
    };
    // Two saves expect no cause at all: such a file must read as its original with nothing
    // written.
    const std::pair<const char*, std::vector<const FindingKind*>> saves[] = {
        {"default-save", {}},
        {"second-round-trip", {&codes::splitLists}},
        {"semicolon", {&codes::semicolonSeparated}},
        {"tab", {&codes::tabSeparated}},
        {"utf16", {&codes::utf16}},
        {"semicolon-utf16", {&codes::utf16, &codes::semicolonSeparated}},
        {"quote-all", {&codes::everyCellQuoted}},
        {"docs-settings-twice", {}},
    };
    // A description like "Calc demo semicolon-utf16" becomes the test name CalcDemoSemicolonUtf16
    // through caseName.
    for (const auto& [source, originalFile] : sources)
        for (const auto& [save, causes] : saves)
            cases.push_back({std::string("Calc ") + source + " " + save,
                             fake::contentOf(calcFixtures / source / (std::string(save) + ".csv")),
                             fake::contentOf(originalFile), causes});
    return cases;
}

// The case's words as a test name: letters and digits, each word capitalised.
std::string caseName(const ::testing::TestParamInfo<SpoiledFile>& info) {
    // Google Test requires names that are unique and made of letters, digits and underscores; two
    // descriptions that differ only in punctuation would collide here.
    std::string name;
    bool wordStart = true;
    for (const char c : info.param.what) {
        // Plain ASCII ranges: any other byte, including each byte of a non-ASCII letter, ends a
        // word and is dropped.
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Only a lowercase letter that starts a word is raised; "';' between fields, ';' inside
        // quoted cells, UTF-16" gives BetweenFieldsInsideQuotedCellsUTF16.
        if (alnum) name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = !alnum;
    }
    return name;
}

// Both suites run the same test; their prefixes keep the two sets of names apart.
INSTANTIATE_TEST_SUITE_P(HandMade, RepairSpoiledFile, ::testing::ValuesIn(handMadeCases()), caseName);
INSTANTIATE_TEST_SUITE_P(CalcSaves, RepairSpoiledFile, ::testing::ValuesIn(calcCases()), caseName);

TEST(RepairRuleFile, KeepsTheBytesOfEveryLineItDoesNotChange) {
    // Mixed line ends, a quote inside a name, and one split row: only that row changes.
    const std::string file = std::string("name,items,slot,note,set,layer,note,heroes\r\n") +
                             "Chain \"Mail\" of old,22,ARMOR,,7,1,,1\n"
                             "Sword,11,12,WEAPON,,9,3,,1\r\n"
                             "Mace,15,WEAPON,,10,3,,1\r\n";
    const Repair repair = repairRuleFile(file, shapeOfRuleFile(file));
    EXPECT_EQ(repair.text, std::string("name,items,slot,note,set,layer,note,heroes\r\n") +
                               "Chain \"Mail\" of old,22,ARMOR,,7,1,,1\n"
                               "Sword,\"11;12\",WEAPON,,9,3,,1\r\n"
                               "Mace,15,WEAPON,,10,3,,1\r\n");
    // One cause, and among its shown changes only the Sword row.
    ASSERT_EQ(repair.changes.size(), 1u);
    ASSERT_EQ(repair.changes[0].first.size(), 1u);
    EXPECT_EQ(repair.changes[0].first[0].line, 3);
    // The "before" text holds the line without its ending.
    EXPECT_EQ(repair.changes[0].first[0].before, "Sword,11,12,WEAPON,,9,3,,1");
}

// The name's quotes do not open its cell, so they stay as text; the note's opening quote does, so
// its doubled quotes become single ones in the comma form.
TEST(RepairRuleFile, KeepsQuotesInsideCellsAsTheSpreadsheetMeantThem) {
    const std::string file = "name;items;slot;note;set;layer;note;heroes\n"
                             "Chain \"Mail\" of old;22;ARMOR;\"a \"\"heavy\"\" one\";7;1;;1\n";
    const Repair repair = repairRuleFile(file, shapeOfRuleFile(file));
    EXPECT_EQ(repair.text, "name,items,slot,note,set,layer,note,heroes\n"
                           "Chain \"Mail\" of old,22,ARMOR,a \"heavy\" one,7,1,,1\n");
}

// Nine fields with 2024 in the untitled ninth: the row is left, and both readings are offered, the
// row as it stands and with the last two cells joined into the quoted list "1;2024".
TEST(RepairRuleFile, NamesBothReadingsOfARowThatMayHoldNotes) {
    const std::string file = std::string(header) + "Red cloak,31,ACCESSORY,,5,-1,,1,2024\n";
    const Repair repair = repairRuleFile(file, shapeOfRuleFile(file));
    ASSERT_EQ(repair.left.size(), 1u);
    EXPECT_EQ(repair.left[0].reason, LeftReason::notesOrSplit);
    ASSERT_EQ(repair.left[0].first.size(), 1u);
    const LeftRow& row = repair.left[0].first[0];
    ASSERT_EQ(row.readings.size(), 2u);
    EXPECT_EQ(row.readings[0].second, "Red cloak,31,ACCESSORY,,5,-1,,1,2024");
    EXPECT_EQ(row.readings[1].second, "Red cloak,31,ACCESSORY,,5,-1,,\"1;2024\"");
}

TEST(RepairRuleFile, TellsAQuotedCommaInANameByItsOwnCode) {
    const std::string file = std::string(header) + "\"Red cloak, long\",31,ACCESSORY,,5,-1,,1\n";
    const Repair repair = repairRuleFile(file, shapeOfRuleFile(file));
    ASSERT_EQ(repair.left.size(), 1u);
    // at() rather than [], so an empty group fails the test instead of reading past the end.
    const std::string& why = repair.left[0].first.at(0).why;
    EXPECT_THAT(why, ::testing::HasSubstr(std::string(codes::quotedCommaInText.code)));
    // The row must not also be blamed on split lists.
    EXPECT_THAT(why, ::testing::Not(::testing::HasSubstr(std::string(codes::splitLists.code))));
}

// The header and 1000 rows all change from ';' to ',', so the single cause counts 1001 changes but
// lists only repairLinesShown of them.
TEST(RepairRuleFile, ShowsTheFirstChangesOfEachCauseAndCountsTheRest) {
    std::string file = "name;items;slot;note;set;layer;note;heroes\n";
    for (int row = 0; row < 1000; ++row) file += "Mace;15;WEAPON;;10;3;;1\n";
    const Repair repair = repairRuleFile(file, shapeOfRuleFile(file));
    ASSERT_EQ(repair.changes.size(), 1u);
    EXPECT_EQ(repair.changes[0].cause, &codes::semicolonSeparated);
    EXPECT_EQ(repair.changes[0].count, 1001);
    EXPECT_EQ(repair.changes[0].first.size(), repairLinesShown);
}

// Tabs become commas one for one, but each row gains two quotes around each of its two lists, four
// bytes more per row.
TEST(RepairRuleFile, RefusesARepairPastTheSizeTheToolReads) {
    // Every list gains the quotes that keep it whole: just under the limit before, past it after.
    const std::string row = "R\t1;2\tHELMET\t\t5\t1\t\t1;4\n";
    std::string file = "name\titems\tslot\tnote\tset\tlayer\tnote\theroes\n";
    while (file.size() + row.size() <= maxRuleFileBytes) file += row;
    const Repair repair = repairRuleFile(file, shapeOfRuleFile(file));
    // A refused repair reports no causes, so nothing is written.
    EXPECT_TRUE(repair.causes.empty());
    EXPECT_THAT(repair.refused, ::testing::HasSubstr(std::string(codes::ruleFileTooLarge.code)));
}

}  // namespace
}  // namespace vestaro::tool
