// Every kind of row finding, each shown by a small rule file; each spreadsheet shape held to its
// one root-cause finding; and the row listing next to what the plug-in's loader itself stores.
#include "core/rule_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/file_shape.h"
#include "core/finding_codes.h"
#include "core/game_facts.h"
#include "core/rule_file_look.h"
#include "game_data.h"

namespace vestaro::tool {
namespace {

using ::testing::HasSubstr;

const std::string header = "name,items,slot,note,set,layer,note,heroes\n";
// 10 battler sets and 30 items, the counts the range findings quote.
constexpr TableCounts counts{10, 30};

// Keeps every run of rows the report hands on, in order.
class RowCollector : public RowSink {
public:
    void rowRun(const RowRun& run) override { runs.push_back(run); }
    std::vector<RowRun> runs;
};

// Everything one load yields: the row runs, the sorted findings, and the rules the loader stored.
struct Reported {
    std::vector<RowRun> rows;
    std::vector<Finding> findings;
    RuleStore store;
};

// The shape is worked out from the whole file before loading and given to the report. The report
// then observes the loader row by row. finish() comes after loading and before the findings are
// taken.
void load(const std::string& bytes, Reported& out, const GameFacts* facts = nullptr) {
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    RowCollector rows;
    RuleReport report("rules.csv", counts, shapeOfRuleFile(bytes), &rows, facts);
    loadRulesFrom(in, counts, out.store, &report);
    report.finish();
    FindingList findings = report.takeFindings();
    // The game analysis tells the split rows once it knows the party; no party here.
    if (report.hasSplitRows()) findings.add(report.splitRowsFinding(""));
    out.rows = rows.runs;
    // Sorted, so tests can index findings by position.
    out.findings = findings.sorted();
}

std::vector<std::string> codesOf(const std::vector<Finding>& findings) {
    std::vector<std::string> codes;
    for (const Finding& finding : findings) codes.push_back(finding.code);
    return codes;
}

// One small file expected to give exactly one finding. Line and column are 1-based: "cap,5,Helmet"
// puts the slot at column 7, and "x,5,ARMOR,x,11" puts the paint value at column 13.
struct FindingCase {
    std::string name;
    std::string file;
    std::string_view code;
    std::int64_t line;
    std::optional<std::int64_t> column;
    std::string spreadsheetColumn;  // empty: the finding points at no field
    std::string message;            // a part of the message that names the problem
    std::string hint;               // a part of what to do
};

class RowFindings : public ::testing::TestWithParam<FindingCase> {};

TEST_P(RowFindings, EachKindIsToldOnceWithItsCodePlaceAndRemedy) {
    const FindingCase& c = GetParam();
    Reported reported;
    load(c.file, reported);
    // More than one finding is a failure of its own. The codes found are printed to show which
    // kinds leaked in.
    ASSERT_EQ(reported.findings.size(), 1u) << ::testing::PrintToString(codesOf(reported.findings));
    const Finding& finding = reported.findings.front();
    EXPECT_EQ(finding.file, "rules.csv");
    EXPECT_EQ(finding.code, c.code);
    // The severity must be the one the finding catalogue gives for the code, not one chosen by the
    // report.
    EXPECT_EQ(finding.severity, findingKind(c.code)->severity);
    EXPECT_EQ(finding.line, c.line);
    EXPECT_EQ(finding.column, c.column);
    if (c.spreadsheetColumn.empty()) {
        // A finding that names no field must not carry both a spreadsheet place and a column.
        EXPECT_FALSE(finding.place && finding.column);
    } else {
        ASSERT_TRUE(finding.place);
        EXPECT_EQ(spreadsheetColumnName(finding.place->column), c.spreadsheetColumn);
    }
    EXPECT_THAT(finding.message, HasSubstr(c.message));
    EXPECT_THAT(finding.hint, HasSubstr(c.hint));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowFindings,
    ::testing::Values(
        FindingCase{"slotCase", header + "cap,5,Helmet,x,3,1,x,1\n", codes::unknownSlot.code, 2, 7, "C",
                    "slot \"Helmet\" is not a slot keyword (did you mean \"HELMET\"?); the row is dropped",
                    "write HELMET exactly"},
        FindingCase{"slotBlank", header + "cap,5,ARMOR ,x,3,1,x,1\n", codes::unknownSlot.code, 2, 7, "C",
                    "(did you mean \"ARMOR\"?)", "write ARMOR exactly"},
        FindingCase{"slotUnknown", header + "cap,5,BOOTS,x,3,1,x,1\n", codes::unknownSlot.code, 2, 7, "C",
                    "slot \"BOOTS\" is not a slot keyword (use ACCESSORY, ARMOR, HELMET, WEAPON or SHIELD)",
                    "write one of"},
        FindingCase{"paintAboveCount", header + "x,5,ARMOR,x,11,1,x,1\n", codes::paintOutOfRange.code, 2,
                    13, "E", "battler set to paint 11 is above the battler set count 10", "from 0 to 10"},
        FindingCase{"paintNegative", header + "x,5,ARMOR,x,-1,1,x,1\n", codes::paintOutOfRange.code, 2, 13,
                    "E", "battler set to paint -1 is below 0", "from 0 to 10"},
        FindingCase{"heroSetAboveCount", header + "x,5,ARMOR,x,3,1,x,1;12\n", codes::heroSetOutOfRange.code,
                    2, 19, "H", "hero battler set 12 is above the battler set count 10", "from 0 to 10"},
        FindingCase{"itemAboveCount", header + "x,5;31,ARMOR,x,3,1,x,1\n", codes::itemOutOfRange.code, 2, 3,
                    "B", "item id 31 is above the item count 30", "item ids from 0 to 30"},
        FindingCase{"itemNegative", header + "x,-5,ARMOR,x,3,1,x,1\n", codes::itemOutOfRange.code, 2, 3, "B",
                    "item id -5 is below 0", "item ids from 0 to 30"},
        FindingCase{"tooFewFields", header + "x,5,ARMOR,x,3,1\n", codes::tooFewFields.code, 2, std::nullopt,
                    "", "the row has 6 fields; a rule needs at least 8", "eight comma-separated fields"},
        FindingCase{"emptyLine", header + "\n", codes::tooFewFields.code, 2, std::nullopt, "",
                    "the row is empty", "delete the empty rows"},
        FindingCase{"noFinalLineBreak", header + "x,5,ARMOR,x,3,1,x,1", codes::lastLineWithoutBreak.code, 2,
                    std::nullopt, "", "no line break, so it is not read", "add a line break"},
        FindingCase{"emptyFile", "", codes::emptyRuleFile.code, 1, std::nullopt, "",
                    "the rule file is empty", "write a header line"},
        FindingCase{"headerOnlyNoBreak", std::string("x,5,ARMOR,x,3,1,x,1"),
                    codes::onlyHeaderWithoutBreak.code, 1, std::nullopt, "",
                    "read as the header and no rule is read", "add a line break"},
        FindingCase{"headerIsARule", "x,5,ARMOR,x,3,1,x,1\n", codes::headerIsRule.code, 1, std::nullopt, "",
                    "line 1 holds a rule, but the first line is always skipped", "insert a header"},
        FindingCase{"quotedCommaBetweenIds", header + "x,\"5,6\",ARMOR,x,3,1,x,1\n",
                    codes::quotedCommaInIds.code, 2, 3, "B",
                    "separate ids with a comma inside double quotes; commas always separate fields, "
                    "so every column after it moves 1 place to the right and the row is dropped",
                    "separate ids with ';'"},
        FindingCase{"emptyItemList", header + "x,,ARMOR,x,3,1,x,1\n", codes::emptyIdList.code, 2, 3, "B",
                    "the item ids field is empty, which reads as item id 0", "write 0 if"},
        FindingCase{"emptyPiece", header + "x,5;;6,ARMOR,x,3,1,x,1\n", codes::emptyIdPiece.code, 2, 3, "B",
                    "hold an empty piece between semicolons, which reads as item id 0",
                    "remove the stray ';'"},
        FindingCase{"textAfterDigits", header + "x,5,ARMOR,x,3,1st,x,1\n", codes::numberNotPlain.code, 2, 15,
                    "F", "the layer \"1st\" has text after its digits, which is ignored: it reads as 1",
                    "digits only"},
        FindingCase{"textInNumberColumn", header + "x,5,ARMOR,x,three,1,x,1\n", codes::numberNotPlain.code,
                    2, 13, "E", "the battler set to paint \"three\" does not start with digits and reads as 0",
                    "digits only"},
        FindingCase{"idTextAfterDigits", header + "x,5a;6,ARMOR,x,3,1,x,1\n", codes::idNotPlain.code, 2, 3,
                    "B", "the item id \"5a\" has text after its digits and reads as 5", "plain numbers"},
        FindingCase{"unclosedQuote", header + "x,\"5;6,ARMOR,x,3,1,x,1\n", codes::unclosedQuote.code, 2, 3,
                    "B", "open a double quote that does not close", "close the quote"},
        FindingCase{"duplicate", header + "a,5,ARMOR,x,3,1,x,1\nb,5,ARMOR,y,3,1,z,1\n",
                    codes::duplicateRow.code, 3, std::nullopt, "", "same rule as line 2",
                    "remove one of the two rows"}),
    [](const ::testing::TestParamInfo<FindingCase>& testCase) { return testCase.param.name; });

// Each shape a spreadsheet gives a whole file, with rules that would be right in a plain CSV
// file: told once as the cause, and nothing else.
struct ShapeCase {
    // A whole file in a spreadsheet's shape and the one code and message phrase it must produce.
    std::string name;
    std::string file;
    std::string_view code;
    std::string message;
};

// Widens each byte to two, with the zero byte after it (little-endian) or before it (big-endian).
// An optional byte order mark goes first. This holds only for the ASCII text used here.
std::string utf16(const std::string& text, bool bigEndian, bool byteOrderMark) {
    std::string out = byteOrderMark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : text) {
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

// Two rules that are valid in a plain CSV file: a hero list "1;4", and an item id written in
// quotes.
const std::string rules = header + "Red hat,26,HELMET,,8,2,,1;4\nCloak,\"21\",ACCESSORY,,5,-1,,1\n";

// Every byte of a literal, zero bytes included.
template <std::size_t size>
std::string bytesOf(const char (&literal)[size]) {
    return std::string(literal, size - 1);
}

// Each search resumes after the inserted text, so "\n" to "\r\n" does not find its own "\n" again
// and loop.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class SpreadsheetShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SpreadsheetShapes, AreToldOnceAsTheRootCause) {
    const ShapeCase& c = GetParam();
    Reported reported;
    load(c.file, reported);
    // Exactly one finding, of the shape's code. No row-level finding may appear beside it.
    ASSERT_EQ(codesOf(reported.findings), std::vector<std::string>{std::string(c.code)});
    EXPECT_EQ(reported.findings[0].severity, Severity::error);
    EXPECT_THAT(reported.findings[0].message, HasSubstr(c.message));
    EXPECT_FALSE(reported.findings[0].hint.empty());
    // The rows are listed as the plug-in read them, each dropped one with the cause's code.
    for (const RowRun& run : reported.rows)
        if (run.outcome == RowOutcome::dropped) {
            EXPECT_EQ(run.code, c.code);
        }
}

// Each case rewrites the same valid rules the way a spreadsheet would save them. In the semicolons
// case the hero list is quoted first, so its ';' survives the separator swap.
INSTANTIATE_TEST_SUITE_P(
    Table, SpreadsheetShapes,
    ::testing::Values(
        ShapeCase{"utf16LittleEndianWithMark", utf16(rules, false, true), codes::utf16.code,
                  "UTF-16 text (little-endian, with a byte order mark)"},
        ShapeCase{"utf16BigEndianWithoutMark", utf16(rules, true, false), codes::utf16.code,
                  "UTF-16 text (big-endian)"},
        ShapeCase{"utf16LittleEndianCrLf", utf16(replaced(rules, "\n", "\r\n"), false, false),
                  codes::utf16.code, "UTF-16 text (little-endian)"},
        ShapeCase{"crOnly", replaced(rules, "\n", "\r"), codes::crOnlyLineEnds.code,
                  "end with a carriage return (CR) alone"},
        ShapeCase{"tabs", replaced(rules, ",", "\t"), codes::tabSeparated.code, "separated by tabs"},
        ShapeCase{"tabsCrLf", replaced(replaced(rules, ",", "\t"), "\n", "\r\n"), codes::tabSeparated.code,
                  "separated by tabs"},
        ShapeCase{"semicolons",
                  replaced(replaced(rules, "1;4", "\"1;4\""), ",", ";"), codes::semicolonSeparated.code,
                  "separated by ';'"},
        ShapeCase{"everyCellQuoted",
                  "\"name\",\"items\",\"slot\",\"note\",\"set\",\"layer\",\"note\",\"heroes\"\n"
                  "\"Red hat\",\"26\",\"HELMET\",\"\",\"8\",\"2\",\"\",\"1;4\"\n"
                  "\"Cloak\",\"21\",\"ACCESSORY\",\"\",\"5\",\"-1\",\"\",\"1\"\n",
                  codes::everyCellQuoted.code, "as a spreadsheet saves with \"Quote all text cells\""},
        // Calc's "Quote all text cells" leaves the numbers bare.
        ShapeCase{"textCellsQuoted",
                  "\"name\",\"items\",\"slot\",\"note\",\"set\",\"layer\",\"note\",\"heroes\"\n"
                  "\"Red hat\",26,\"HELMET\",\"\",8,2,\"\",\"1;4\"\n"
                  "\"Cloak\",21,\"ACCESSORY\",\"Hangs low\",5,-1,\"\",1\n",
                  codes::everyCellQuoted.code, "every text cell, is in double quotes"},
        ShapeCase{"zipWorkbook", bytesOf("PK\x03\x04\x14\0\0\0\x08\0\r\n\x01\x02\n"),
                  codes::workbook.code, "this is a workbook (an .xlsx or .ods file"},
        ShapeCase{"oleWorkbook", bytesOf("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\n\x3E\0\n"),
                  codes::workbook.code, "this is a workbook (an .xls file"},
        // A second open with ';' among the separators: a list of heroes or of items in cells of
        // its own; a header a spreadsheet padded with empty cells does not hide it.
        ShapeCase{"splitLists",
                  "name,items,slot,note,set,layer,note,heroes,,\n"
                  "Red hat,26,HELMET,,8,2,,1,4\nSword,11,12,WEAPON,,9,3,,1\nCloak,21,ACCESSORY,,5,-1,,1,,\n",
                  codes::splitLists.code,
                  "2 rows hold an id list split across cells (lines 2 and 3), as when a spreadsheet "
                  "opens the file with ';' among its separators"},
        ShapeCase{"quotedCommaInName",
                  header + "\"Red hat, big\",26,HELMET,,8,2,,1;4\nCloak,21,ACCESSORY,,5,-1,,1\n"
                           "\"Hood, green\",28,HELMET,,16,2,,2\n",
                  codes::quotedCommaInText.code,
                  "the text \"Red hat, big\" in column A \"name\" holds a comma inside double quotes"}),
    [](const ::testing::TestParamInfo<ShapeCase>& testCase) { return testCase.param.name; });

// Two rows with a quoted comma in their name give one finding. It is placed at the first such
// line, lists every one, and the row without a comma is still stored.
TEST(SpreadsheetShapes, AQuotedCommaInANameIsOneFindingNamingEveryRow) {
    Reported reported;
    load(header + "\"a, b\",26,HELMET,,8,2,,1\nplain,26,HELMET,,9,2,,1\n\"c, d\",26,HELMET,,8,2,,1\n",
         reported);
    ASSERT_EQ(reported.findings.size(), 1u);
    const Finding& finding = reported.findings[0];
    EXPECT_EQ(finding.line, 2);
    EXPECT_THAT(finding.message, HasSubstr("2 rows hold such a comma: lines 2, 4"));
    // The marker covers the whole spreadsheet cell, both fields the comma made of it.
    ASSERT_TRUE(finding.place);
    // The marker covers the whole quoted cell, "a, b" with its quotes, 6 characters from the row's
    // start.
    EXPECT_EQ(finding.place->markerStart, 0u);
    EXPECT_EQ(finding.place->markerWidth, std::string("\"a, b\"").size());
    ASSERT_EQ(reported.rows.size(), 3u);
    EXPECT_EQ(reported.rows[0].code, codes::quotedCommaInText.code);
    EXPECT_EQ(reported.rows[1].outcome, RowOutcome::stored);
}

// Without a split item list anywhere in the file, an id past the header's columns may be a note:
// the row is read as it stands, its own mistakes told, and the doubt named.
TEST(SpreadsheetShapes, IdsPastTheHeaderWithoutAnotherSplitRowMayBeNotes) {
    Reported reported;
    load(header + "Red hat,26,HELMET,,8,2,,1,2024\nCloak,21,ACCESSORY,,5,-1,,1\n", reported);
    ASSERT_EQ(codesOf(reported.findings), (std::vector<std::string>{std::string(codes::splitLists.code)}));
    EXPECT_THAT(reported.findings[0].message, HasSubstr("line 2 may as well hold notes past the header's columns"));
    ASSERT_EQ(reported.rows.size(), 2u);
    EXPECT_EQ(reported.rows[0].outcome, RowOutcome::stored);

    // A row's own mistake is still told.
    Reported unknownSlot;
    // The extra cell does not hide the row's own unknown slot, HAT.
    load(header + "Red hat,26,HAT,,8,2,,1,2024\n", unknownSlot);
    EXPECT_THAT(codesOf(unknownSlot.findings), ::testing::Contains(std::string(codes::unknownSlot.code)));
}

TEST(RuleReport, FindingsOfOneRowComeByColumn) {
    Reported reported;
    // The findings fall at columns 3 (5a), 14 (3x), 17 (1st) and 23 (the opening quote), each
    // 1-based within the row.
    load(header + "x,5a,ARMOR,x,3x,1st,x,\"1;4\n", reported);
    std::vector<std::int64_t> columns;
    for (const Finding& finding : reported.findings) columns.push_back(finding.column.value_or(0));
    // The unclosed quote is the cause of what the id list reads; it is told alone.
    EXPECT_EQ(columns, (std::vector<std::int64_t>{3, 14, 17, 23}));
}

TEST(RuleReport, TheRowIsQuotedWithAMarkerUnderTheField) {
    Reported reported;
    // The header names only three columns, so the slot is the last one named. The row holds
    // two-byte UTF-8 letters and an escape byte.
    load("Name,Items,Slot\n" "Cap \xC3\xA9t\xC3\xA9,5,Helm\x1B[2J,x,3,1,x,1\n", reported);
    ASSERT_EQ(reported.findings.size(), 1u);
    ASSERT_TRUE(reported.findings[0].place);
    const SpreadsheetPlace& place = *reported.findings[0].place;
    // The quoted header is the name of the field's own column, Slot.
    EXPECT_EQ(place.header, "Slot");
    // No control byte reaches the text; UTF-8 stays, and the marker counts characters.
    EXPECT_EQ(place.row, "Cap \xC3\xA9t\xC3\xA9,5,Helm\\x1B[2J,x,3,1,x,1");
    // "Cap été," is 8 characters but 10 bytes, so the slot begins at character 10 (0-based), not
    // byte 12. The marker width is the escaped text's length, 11.
    EXPECT_EQ(place.markerStart, 10u);
    EXPECT_EQ(place.markerWidth, std::string("Helm\\x1B[2J").size());
    EXPECT_THAT(reported.findings[0].message, HasSubstr("slot \"Helm\\x1B[2J\""));
}

TEST(RuleReport, RowsAreListedInRunsAsTheLoaderReadsThem) {
    Reported reported;
    load(header +
             "a,5,ARMOR,x,3,1,x,1\n"    // 2 stored
             "b,6,ARMOR,x,3,1,x,1\n"    // 3 stored
             "b,5,armor,x,3,1,x,1\n"    // 4 dropped
             "\n"                       // 5 dropped: no fields
             "\n"                       // 6 dropped: no fields
             "c,5,ARMOR,q,3,1,r,1\n"    // 7 same rule as line 2
             "d,6,HELMET,x,3,-2,x,1\n"  // 8 stored
             "e,6,HELMET,x,3,-2,x,1",   // 9 not read
         reported);
    std::vector<std::tuple<std::int64_t, std::int64_t, RowOutcome, std::string>> runs;
    for (const RowRun& run : reported.rows)
        runs.emplace_back(run.firstLine, run.lastLine, run.outcome, run.code);
    using Run = std::tuple<std::int64_t, std::int64_t, RowOutcome, std::string>;
    EXPECT_EQ(runs, (std::vector<Run>{{2, 3, RowOutcome::stored, ""},
                                      {4, 4, RowOutcome::dropped, "V102"},
                                      {5, 6, RowOutcome::dropped, "V101"},
                                      {7, 7, RowOutcome::duplicate, "V106"},
                                      {8, 8, RowOutcome::stored, ""},
                                      {9, 9, RowOutcome::notRead, "V015"}}));
    EXPECT_EQ(reported.rows[3].reason, "same rule as line 2");
    // Runs hold the reason as text, besides the code.
    EXPECT_EQ(reported.rows[2].reason, "the row has fewer than 8 fields");
    ASSERT_EQ(reported.store.size(), 3u);
}

TEST(RuleReport, RulesKnowTheirLines) {
    const std::string file = header + "a,5,ARMOR,x,3,1,x,1\nc,5,ARMOR,q,3,1,r,1\n";
    std::istringstream in(file, std::ios::in | std::ios::binary);
    RuleStore store;
    // Here the report gets no row sink and no game facts, only the file's shape.
    RuleReport report("rules.csv", counts, recogniseShape(file));
    loadRulesFrom(in, counts, store, &report);
    ASSERT_EQ(store.size(), 1u);
    ASSERT_NE(report.linesOf(*store.begin()), nullptr);
    // The stored rule remembers the first line that gave it, each later duplicate line, and the
    // total count.
    EXPECT_EQ(report.linesOf(*store.begin())->first, 2);
    EXPECT_EQ(report.linesOf(*store.begin())->later, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(report.linesOf(*store.begin())->count, 2);
}

TEST(RuleReport, RepeatedMistakesFoldAndBlankRowsKeepNoMemoryPerRow) {
    // A spreadsheet export with empty rows below the rules: one run, one finding per kind told
    // up to the cap, the rest counted.
    std::string file = header + "a,5,ARMOR,x,3,1,x,1\n";
    for (int i = 0; i < 5000; ++i) file += ",,,,,,,\n";
    for (int i = 0; i < 5000; ++i) file += "\n";
    Reported reported;
    load(file, reported);
    ASSERT_EQ(reported.rows.size(), 2u);
    EXPECT_EQ(reported.rows[1].firstLine, 3);
    EXPECT_EQ(reported.rows[1].lastLine, 10002);
    EXPECT_EQ(reported.rows[1].code, codes::tooFewFields.code);
    // Each kind is told for at most findingsPerKind rows, plus one finding that counts the rest.
    // 10000 − 9980 puts the cap at 20.
    ASSERT_EQ(reported.findings.size(), findingsPerKind + 1);
    EXPECT_THAT(reported.findings[0].message, HasSubstr("the row's cells are all empty"));
    const Finding& folded = reported.findings.back();
    EXPECT_EQ(folded.code, codes::tooFewFields.code);
    EXPECT_EQ(folded.moreRows, 10000 - static_cast<std::int64_t>(findingsPerKind));
    EXPECT_EQ(folded.line, 3 + static_cast<std::int64_t>(findingsPerKind));
    EXPECT_THAT(folded.message, HasSubstr("and 9980 more rows like this"));
}

TEST(RuleReport, ItemsByNameAndSlot) {
    // Item 5 is worn as HELMET and item 6 as ARMOR. The heroes use battler sets 1 and 2, and items
    // run up to a count of 30.
    const standin::GameData game = standin::parseGameData(R"({
        "itemCount": 30,
        "items": [{"id": 5, "name": "Iron Helm", "slot": "HELMET"}, {"id": 6, "name": "Plate", "slot": "ARMOR"}],
        "heroes": [{"id": 1, "battlerSet": 1}, {"id": 2, "battlerSet": 2}]})", "game.json");
    const GameFacts facts(game);
    const struct {
        std::string row;
        std::vector<std::string> codes;
        std::string message;
    } cases[] = {
        {"x,5;6,HELMET,x,3,1,x,1\n", {"V113"}, "item 6 \"Plate\" is worn as ARMOR, not as HELMET"},
        {"x,0;5,HELMET,x,3,1,x,1;2\n", {}, ""},  // 0 is "nothing worn"
        {"x,5;7,HELMET,x,3,1,x,2\n", {"V115"}, "item id 7 is not among the items game.json lists"},
        {"x,5,HELMET,x,3,1,x,3;4\n", {"V114"},
         "no hero in game.json uses any of the hero battler sets \"3;4\", so this rule never paints"},
    };
    for (const auto& c : cases) {
        Reported reported;
        load(header + c.row, reported, &facts);
        EXPECT_EQ(codesOf(reported.findings), c.codes) << c.row;
        if (!c.codes.empty()) {
            EXPECT_THAT(reported.findings[0].message, HasSubstr(c.message));
        }
    }
}

// Only letter case and surrounding blanks or carriage returns are repaired. A plural or an inner
// space suggests nothing.
TEST(SuggestSlotKeyword, OnlyCaseAndSurroundingBlanks) {
    EXPECT_EQ(suggestSlotKeyword("shield"), "SHIELD");
    EXPECT_EQ(suggestSlotKeyword(" Weapon\r"), "WEAPON");
    EXPECT_EQ(suggestSlotKeyword("WEAPONS"), "");
    EXPECT_EQ(suggestSlotKeyword("ARM OR"), "");
}

// Columns are numbered from 0 in spreadsheet style: 26 gives AA, and 701 = 26 + 26 × 26 − 1 is the
// last two-letter name, ZZ.
TEST(SpreadsheetColumnName, CountsLikeASpreadsheet) {
    EXPECT_EQ(spreadsheetColumnName(0), "A");
    EXPECT_EQ(spreadsheetColumnName(7), "H");
    EXPECT_EQ(spreadsheetColumnName(25), "Z");
    EXPECT_EQ(spreadsheetColumnName(26), "AA");
    EXPECT_EQ(spreadsheetColumnName(27), "AB");
    EXPECT_EQ(spreadsheetColumnName(701), "ZZ");
    EXPECT_EQ(spreadsheetColumnName(702), "AAA");
}

}  // namespace
}  // namespace vestaro::tool
