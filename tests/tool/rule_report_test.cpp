// Every kind of row finding, each shown by a small rule file, and the row outcomes next to what the
// plug-in's loader itself stores.
#include "check/rule_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vestaro::tool {
namespace {

using ::testing::HasSubstr;

const std::string header = "name,items,slot,note,set,layer,note,heroes\n";
constexpr TableCounts counts{10, 30};

struct Reported {
    std::vector<RowReport> rows;
    std::vector<Finding> findings;
    RuleStore store;
};

void load(const std::string& bytes, Reported& out) {
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    RuleReport report("rules.csv", counts);
    loadRulesFrom(in, counts, out.store, &report);
    out.rows = report.rows();
    out.findings = report.findings();
}

struct FindingCase {
    std::string name;
    std::string file;
    Severity severity;
    std::int64_t line;
    std::optional<std::int64_t> column;
    std::string message;  // a part of the message that names the problem
    std::string hint;     // a part of what to do
};

class RowFindings : public ::testing::TestWithParam<FindingCase> {};

TEST_P(RowFindings, EachKindIsToldWithItsPlaceAndRemedy) {
    const FindingCase& c = GetParam();
    Reported reported;
    load(c.file, reported);
    ASSERT_FALSE(reported.findings.empty()) << "no finding for " << c.name;
    const Finding& finding = reported.findings.front();
    EXPECT_EQ(finding.file, "rules.csv");
    EXPECT_EQ(finding.severity, c.severity);
    EXPECT_EQ(finding.line, c.line);
    EXPECT_EQ(finding.column, c.column);
    EXPECT_THAT(finding.message, HasSubstr(c.message));
    EXPECT_THAT(finding.hint, HasSubstr(c.hint));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowFindings,
    ::testing::Values(
        FindingCase{"slotCase", header + "cap,5,Helmet,x,3,1,x,1\n", Severity::error, 2, 7,
                    "slot \"Helmet\" is not a slot keyword (did you mean \"HELMET\"?); the row is dropped",
                    "write HELMET exactly"},
        FindingCase{"slotBlank", header + "cap,5,ARMOR ,x,3,1,x,1\n", Severity::error, 2, 7,
                    "(did you mean \"ARMOR\"?)", "write ARMOR exactly"},
        FindingCase{"slotUnknown", header + "cap,5,BOOTS,x,3,1,x,1\n", Severity::error, 2, 7,
                    "slot \"BOOTS\" is not a slot keyword (use ACCESSORY, ARMOR, HELMET, WEAPON or SHIELD)",
                    "write one of"},
        FindingCase{"paintAboveCount", header + "x,5,ARMOR,x,11,1,x,1\n", Severity::error, 2, 13,
                    "battler set to paint 11 is above the battler set count 10", "from 0 to 10"},
        FindingCase{"paintNegative", header + "x,5,ARMOR,x,-1,1,x,1\n", Severity::error, 2, 13,
                    "battler set to paint -1 is below 0", "from 0 to 10"},
        FindingCase{"heroSetAboveCount", header + "x,5,ARMOR,x,3,1,x,1;12\n", Severity::error, 2,
                    19, "hero battler set 12 is above the battler set count 10", "from 0 to 10"},
        FindingCase{"itemAboveCount", header + "x,5;31,ARMOR,x,3,1,x,1\n", Severity::error, 2, 3,
                    "item id 31 is above the item count 30", "item ids from 0 to 30"},
        FindingCase{"itemNegative", header + "x,-5,ARMOR,x,3,1,x,1\n", Severity::error, 2, 3,
                    "item id -5 is below 0", "item ids from 0 to 30"},
        FindingCase{"tooFewFields", header + "x,5,ARMOR,x,3,1\n", Severity::error, 2, std::nullopt,
                    "the row has 6 fields; a rule needs at least 8", "eight comma-separated fields"},
        FindingCase{"noFinalLineBreak", header + "x,5,ARMOR,x,3,1,x,1", Severity::error, 2,
                    std::nullopt, "no line break, so it is not read", "add a line break"},
        FindingCase{"headerOnlyNoBreak", std::string("x,5,ARMOR,x,3,1,x,1"), Severity::error, 1,
                    std::nullopt, "read as the header and no rule is read", "add a line break"},
        FindingCase{"headerIsARule", "x,5,ARMOR,x,3,1,x,1\n", Severity::warning, 1, std::nullopt,
                    "line 1 holds a rule, but the first line is always skipped", "insert a header"},
        FindingCase{"spreadsheetSemicolons", header + "x;5;ARMOR;x;3;1;x;1\n", Severity::error, 2,
                    std::nullopt, "the row has 1 field", "eight comma-separated"},
        FindingCase{"quotedComma", header + "x,\"5,6\",ARMOR,x,3,1,x,1\n", Severity::error, 2, 6,
                    "slot \"6\\\"\" is not a slot keyword", "write one of"},
        FindingCase{"emptyItemList", header + "x,,ARMOR,x,3,1,x,1\n", Severity::warning, 2, 3,
                    "the item ids field is empty, which reads as item id 0", "write 0 if"},
        FindingCase{"emptyPiece", header + "x,5;;6,ARMOR,x,3,1,x,1\n", Severity::warning, 2, 3,
                    "hold an empty piece between semicolons, which reads as item id 0",
                    "remove the stray ';'"},
        FindingCase{"textAfterDigits", header + "x,5,ARMOR,x,3,1st,x,1\n", Severity::warning, 2, 15,
                    "the layer \"1st\" has text after its digits, which is ignored: it reads as 1",
                    "digits only"},
        FindingCase{"idTextAfterDigits", header + "x,5a;6,ARMOR,x,3,1,x,1\n", Severity::warning, 2,
                    3, "the item id \"5a\" has text after its digits and reads as 5", "plain numbers"},
        FindingCase{"quotedNumber", header + "x,5,ARMOR,x,\"3\",1,x,1\n", Severity::warning, 2, 13,
                    "the battler set to paint \"\\\"3\\\"\" does not start with digits and reads as 0",
                    "digits only"},
        FindingCase{"unclosedQuote", header + "x,\"5;6,ARMOR,x,3,1,x,1\n", Severity::warning, 2, 3,
                    "open a double quote that does not close", "close the quote"},
        FindingCase{"duplicate", header + "a,5,ARMOR,x,3,1,x,1\nb,5,ARMOR,y,3,1,z,1\n",
                    Severity::warning, 3, std::nullopt, "same rule as line 2",
                    "remove one of the two rows"}),
    [](const ::testing::TestParamInfo<FindingCase>& testCase) { return testCase.param.name; });

TEST(RuleReport, SpreadsheetSeparatorIsNamed) {
    Reported reported;
    load(header + "x;5;ARMOR;x;3;1;x;1\n", reported);
    ASSERT_EQ(reported.findings.size(), 2u);
    EXPECT_THAT(reported.findings[1].message,
                HasSubstr("no commas but 7 semicolons: it looks like a spreadsheet saved with ';'"));
}

TEST(RuleReport, QuotedCommaIsNamedWithTheShift) {
    Reported reported;
    load(header + "x,\"5,6\",ARMOR,x,3,1,x,1,x\n", reported);
    bool named = false;
    for (const Finding& finding : reported.findings)
        named = named || finding.message.find("a double-quoted field holds a comma") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(RuleReport, RowsFollowTheLoaderAndRulesKnowTheirLines) {
    Reported reported;
    load(header +
             "a,5,ARMOR,x,3,1,x,1\n"   // 2 stored
             "b,5,armor,x,3,1,x,1\n"   // 3 dropped
             "\n"                      // 4 dropped: no fields
             "c,5,ARMOR,q,3,1,r,1\n"   // 5 same rule as line 2
             "d,6,HELMET,x,3,-2,x,1\n" // 6 stored
             "e,6,HELMET,x,3,-2,x,1",  // 7 not read
         reported);
    std::vector<std::pair<std::int64_t, RowOutcome>> outcomes;
    for (const RowReport& row : reported.rows) outcomes.emplace_back(row.line, row.outcome);
    EXPECT_EQ(outcomes, (std::vector<std::pair<std::int64_t, RowOutcome>>{
                            {2, RowOutcome::stored},
                            {3, RowOutcome::dropped},
                            {4, RowOutcome::dropped},
                            {5, RowOutcome::duplicate},
                            {6, RowOutcome::stored},
                            {7, RowOutcome::notRead}}));
    EXPECT_EQ(reported.rows[3].reason, "same rule as line 2");
    EXPECT_EQ(reported.rows[2].reason,
              "dropped: the row has 0 fields; a rule needs at least 8 (the hero battler sets are the 8th)");
    ASSERT_EQ(reported.store.size(), 2u);

    std::istringstream in(header + "a,5,ARMOR,x,3,1,x,1\nc,5,ARMOR,q,3,1,r,1\n",
                          std::ios::in | std::ios::binary);
    RuleStore store;
    RuleReport report("rules.csv", counts);
    loadRulesFrom(in, counts, store, &report);
    ASSERT_EQ(report.linesOf().size(), 1u);
    EXPECT_EQ(report.linesOf().at(&*store.begin()), (std::vector<std::int64_t>{2, 3}));
}

TEST(SuggestSlotKeyword, OnlyCaseAndSurroundingBlanks) {
    EXPECT_EQ(suggestSlotKeyword("shield"), "SHIELD");
    EXPECT_EQ(suggestSlotKeyword(" Weapon\r"), "WEAPON");
    EXPECT_EQ(suggestSlotKeyword("WEAPONS"), "");
    EXPECT_EQ(suggestSlotKeyword("ARM OR"), "");
}

}  // namespace
}  // namespace vestaro::tool
