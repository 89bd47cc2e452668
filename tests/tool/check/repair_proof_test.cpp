// The proof of a repair: the plug-in's loader reads the repaired text, and each written row must
// give its rule at its line.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "check/repair_proof.h"
#include "rules/row_reader.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

// Builds an expected rule by cutting the line with cutFields and passing the fields to
// ruleFromFields, so the expectations come from the same reader as the loader's rows.
WardrobeRule ruleOfLine(std::string_view line) {
    std::vector<std::string_view> fields;
    cutFields(line, fields);
    return ruleFromFields(fields);
}

const std::string proofHeader = "name,items,slot,note,set,layer,note,heroes\n";
// The last case puts maxRuleLineBytes ones in place of this row's final field, to make a line
// longer than the loader reads.
const std::string mace = "Mace,15,WEAPON,,10,3,,1";

struct ProofCase {
    const char* what;
    std::string text;
    std::vector<ExpectedRule> expected;
    std::int64_t lines;
    std::set<std::int64_t> failing;
};

class RepairProof : public ::testing::TestWithParam<ProofCase> {};

TEST_P(RepairProof, NamesTheRowsTheLoaderReadsOtherwise) {
    const ProofCase& c = GetParam();
    // The whole set is compared, so any extra or missing line number fails.
    EXPECT_EQ(rowsReadOtherwise(c.text, c.expected, c.lines), c.failing) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RepairProof,
    ::testing::Values(
        ProofCase{"each row as written", proofHeader + mace + "\nx\n", {{2, ruleOfLine(mace)}}, 3, {}},
        ProofCase{"another rule at the line", proofHeader + mace + "\n", {{2, ruleOfLine("Mace,15,WEAPON,,10,3,,2")}}, 2, {2}},
        ProofCase{"no rule where one was meant", proofHeader + "Mace;15\n", {{2, ruleOfLine(mace)}}, 2, {2}},
        ProofCase{"a line the loader reads past",
                  proofHeader + "Mace,15,WEAPON,,10,3,," + std::string(maxRuleLineBytes, '1') + "\n",
                  {{2, ruleOfLine(mace)}}, 2, {2}},
        ProofCase{"a written row the loader never reaches", proofHeader + mace + "\n", {{3, ruleOfLine(mace)}}, 3, {3}},
        ProofCase{"fewer lines than written", proofHeader + mace + "\n", {}, 3, {0}},
        ProofCase{"a last line without a break is not read", proofHeader + mace, {{2, ruleOfLine(mace)}}, 2, {2}}));

}  // namespace
}  // namespace vestaro::tool
