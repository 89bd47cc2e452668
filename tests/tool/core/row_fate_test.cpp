// The classifier alone: what it makes of one row, as facts, before any word is chosen.
#include "core/row_fate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vestaro::tool {
namespace {

// A table of 10 battler sets and 30 items. These are the bounds the range checks compare against,
// so a hero set of 12 is above 10.
constexpr TableCounts counts{10, 30};

// Classifies every row of a file while the loader reads it (a row is valid during its call only).
class FateCollector : public RowObserver {
public:
    // The shape is fixed for the whole file and handed to every classification.
    explicit FateCollector(FileShape shape) : shape_(shape) {}
    // Called by the loader once per row, in file order. The fate is computed while the row's text
    // still exists.
    void row(const RowEvent& event) override {
        fates.push_back(classifyRow(event, shape_, counts, nullptr));
        // A piece points into the row, which ends with the call.
        for (const RowProblem& problem : fates.back().problems)
            if (const auto* ids = std::get_if<IdsNotPlain>(&problem)) pieces.emplace_back(ids->piece);
    }
    // One fate per row the loader reported, in reading order.
    std::vector<RowFate> fates;
    std::vector<std::string> pieces;

private:
    // The file shape each row is classified under. The same row can get a different cause under a
    // different shape.
    FileShape shape_;
};

RowFate fateOf(const std::string& row, FileShape shape = FileShape::plain,
              std::vector<std::string>* pieces = nullptr) {
    const std::string file = "name,items,slot,note,set,layer,note,heroes\n" + row;
    // Binary mode keeps every byte as written, so carriage returns and a missing final line break
    // reach the loader unchanged.
    std::istringstream in(file, std::ios::in | std::ios::binary);
    RuleStore store;
    FateCollector collector(shape);
    loadRulesFrom(in, counts, store, &collector);
    EXPECT_EQ(collector.fates.size(), 1u);
    if (pieces != nullptr) *pieces = collector.pieces;
    // If no row was reported, the failed expectation above is recorded and an empty fate lets the
    // caller go on.
    return collector.fates.empty() ? RowFate{} : collector.fates.front();
}

// Codes come out in the order the fate lists its problems, so the tests check that order as well
// as the set.
std::vector<std::string> problemCodes(const RowFate& fate) {
    std::vector<std::string> codes;
    for (const RowProblem& problem : fate.problems) codes.emplace_back(kindOf(problem).code);
    return codes;
}

struct FateCase {
    const char* name;
    std::string row;
    FileShape shape;
    RowOutcome outcome;
    std::string_view cause;  // empty: none
    // Whether the row's own finding states the cause. False means something else, such as the
    // file's shape, is told for it.
    bool causeTold;
    std::vector<std::string> problems;
};

class RowFates : public ::testing::TestWithParam<FateCase> {};

TEST_P(RowFates, OutcomeCauseAndProblems) {
    const FateCase& c = GetParam();
    const RowFate fate = fateOf(c.row, c.shape);
    EXPECT_EQ(fate.outcome, c.outcome);
    // A null cause is compared as an empty view, so "" in a case means no cause.
    EXPECT_EQ(fate.cause != nullptr ? fate.cause->code : std::string_view(), c.cause);
    EXPECT_EQ(fate.causeTold, c.causeTold);
    EXPECT_EQ(problemCodes(fate), c.problems);
}

// The cases include rows without a final line break (not read) and rows dropped by BOOTS or
// shape-caused errors. Some rows are dropped yet still list their own problems, as in
// "droppedStillLinted", where 5a and 1st give V111 and V108.
INSTANTIATE_TEST_SUITE_P(
    Table, RowFates,
    ::testing::Values(
        FateCase{"stored", "x,5,ARMOR,x,3,1,x,1\n", FileShape::plain, RowOutcome::stored, "", false, {}},
        FateCase{"droppedStillLinted", "x,5a,BOOTS,x,3,1st,x,1\n", FileShape::plain, RowOutcome::dropped,
                 "V102", true, {"V111", "V108"}},
        FateCase{"problemsInColumnOrderOfTheirKinds", "x,5;;6,ARMOR,x,,1,x,\"1;4\n", FileShape::plain,
                 RowOutcome::stored, "", false, {"V110", "V112", "V108"}},
        FateCase{"notRead", "x,5,ARMOR,x,3,1,x,1", FileShape::plain, RowOutcome::notRead, "V015", true, {}},
        FateCase{"notReadInASpoiledFile", "x\t5", FileShape::tabSeparated, RowOutcome::notRead, "V015",
                 false, {}},
        FateCase{"notReadInAWorkbook", "PK\x03\x04\x14", FileShape::workbook, RowOutcome::notRead, "V007",
                 false, {}},
        FateCase{"theShapeExplainsTheDrop", "x\t5\tARMOR\n", FileShape::tabSeparated, RowOutcome::dropped,
                 "V003", false, {}},
        FateCase{"aQuotedSlotInAQuotedFile", "\"x\",\"5\",\"ARMOR\",\"\",\"3\",\"1st\",\"\",\"1\"\n",
                 FileShape::everyCellQuoted, RowOutcome::dropped, "V005", false, {}},
        FateCase{"quotedCommaInTextIsTheWholeStory", "\"a, b\",5,ARMOR,x,3x,1,x,1\n", FileShape::plain,
                 RowOutcome::dropped, "V006", false, {}},
        FateCase{"quotedCommaBetweenIds", "x,\"5,6\",ARMOR,x,3,1,x,1\n", FileShape::plain,
                 RowOutcome::dropped, "V107", false, {}}),
    [](const ::testing::TestParamInfo<FateCase>& testCase) { return std::string(testCase.param.name); });

TEST(RowFate, DropsCarryWhatTheirWordingChoosesBy) {
    // "Helmet " differs from HELMET only by case and a trailing blank, so it carries HELMET as a
    // lookalike. BOOTS resembles no slot.
    EXPECT_EQ(fateOf("x,5,Helmet ,x,3,1,x,1\n").drop->lookalike, slotFromKeyword("HELMET"));
    EXPECT_EQ(fateOf("x,5,BOOTS,x,3,1,x,1\n").drop->lookalike, noSlot);
    // Eight empty cells are flagged as all empty. "x,5,ARMOR" is also too short but has content,
    // so it is not.
    EXPECT_TRUE(fateOf(",,,,,,,\n").drop->cellsAllEmpty);
    EXPECT_FALSE(fateOf("x,5,ARMOR\n").drop->cellsAllEmpty);
    // Hero set 12 is above the battler set count 10, and the violation records the check, the
    // value and the bound.
    const RowFate tooHigh = fateOf("x,5,ARMOR,x,3,1,x,1;12\n");
    EXPECT_EQ(tooHigh.drop->violation.check, RuleCheck::heroBattlerSetsWithinRange);
    EXPECT_EQ(tooHigh.drop->violation.value, 12);
    EXPECT_EQ(tooHigh.drop->violation.bound, counts.battlerSets);
}

TEST(RowFate, DetailsOfProblems) {
    std::vector<std::string> pieces;
    // Of the pieces 5, a, b and 99999999999, the three that are not plain are counted. Only the
    // first flawed piece, "a", is carried as text, with its flaw.
    const RowFate fate = fateOf("x,5;a;b;99999999999,ARMOR,x,3 apples,1,x,1\n", FileShape::plain, &pieces);
    ASSERT_EQ(problemCodes(fate), (std::vector<std::string>{"V111", "V108"}));
    const auto& ids = std::get<IdsNotPlain>(fate.problems[0]);
    EXPECT_EQ(pieces, std::vector<std::string>{"a"});
    EXPECT_EQ(ids.flaw, NumberFlaw::noDigits);
    EXPECT_EQ(ids.count, 3u);
    // "3 apples" in the paint column reads as 3, with text after its digits, and marks the paint
    // as read from text.
    const auto& paint = std::get<NumberNotPlain>(fate.problems[1]);
    EXPECT_EQ(paint.column, paintBattlerSetColumn);
    EXPECT_EQ(paint.flaw, NumberFlaw::textAfterDigits);
    EXPECT_EQ(paint.value, 3);
    EXPECT_TRUE(fate.paintReadFromText);

    // The quote opens in field 0 and the commas split the cell into fields 0 to 2. That is why
    // closed is 2 and inText holds: the cell lies in the name column, not an id list.
    const RowFate comma = fateOf("\"a, b, c\",5,ARMOR,x,3,1,x,1\n");
    ASSERT_TRUE(comma.quotedComma);
    EXPECT_EQ(comma.quotedComma->opened, 0u);
    EXPECT_EQ(comma.quotedComma->closed, 2u);
    EXPECT_TRUE(comma.quotedComma->inText);
}

}  // namespace
}  // namespace vestaro::tool
