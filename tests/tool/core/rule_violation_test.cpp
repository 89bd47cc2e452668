// Why a row is dropped, and that the plug-in's own check agrees.
#include "core/rule_violation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vestaro::tool {
namespace {

// One row of the table: a rule, the table sizes it is checked against, and the first check
// expected to fail, or none when the rule should pass.
struct ValidationCase {
    std::string name;
    // Filled in order as layer, slot, paint battler set, hero battler sets and item ids; the cases
    // show that any layer passes and that a zero slot fails.
    WardrobeRule rule;
    // Battler set count first, item count second; setUsesSetCount and itemUsesItemCount tell the
    // two apart.
    TableCounts counts;
    // Empty when every check passes, and then value and bound are not compared.
    std::optional<RuleCheck> failed;
    // The offending id and the limit it crossed: the count for an id past it, 0 for a negative
    // one; left 0 for checks that carry no number, such as a zero slot or an empty list.
    std::int64_t value = 0;
    std::int64_t bound = 0;
};

class RuleValidation : public ::testing::TestWithParam<ValidationCase> {};

// The two functions must agree: passesChecks is true exactly when firstViolation finds nothing.
TEST_P(RuleValidation, FirstFailingCheckIsReported) {
    const ValidationCase& c = GetParam();
    // The plug-in stores exactly the rules for which no violation is found.
    EXPECT_EQ(passesChecks(c.rule, c.counts), !c.failed.has_value());
    const std::optional<RuleViolation> violation = firstViolation(c.rule, c.counts);
    // ASSERT ends the test on a mismatch, so the dereferences below never touch an empty optional.
    ASSERT_EQ(violation.has_value(), c.failed.has_value());
    if (!violation) return;
    EXPECT_EQ(violation->check, *c.failed);
    EXPECT_EQ(violation->value, c.value);
    EXPECT_EQ(violation->bound, c.bound);
}

// An id equal to its count still passes, so the bound is inclusive: paint set 10 passes, 11 fails
// with value 11 and bound 10.
const TableCounts counts{10, 20};

// Each case's name becomes its test name in gtest, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RuleValidation,
    ::testing::Values(
        ValidationCase{"valid", {0, 2, 5, {1}, {3}}, counts, std::nullopt},
        ValidationCase{"slotZero", {0, 0, 5, {1}, {3}}, counts, RuleCheck::slotKnown},
        // The slot is checked before anything else, even a bad battler set.
        ValidationCase{"slotBeforeSet", {0, 0, -1, {1}, {3}}, counts, RuleCheck::slotKnown},
        ValidationCase{"paintZero", {0, 1, 0, {1}, {3}}, counts, std::nullopt},
        ValidationCase{"paintAtCount", {0, 1, 10, {1}, {3}}, counts, std::nullopt},
        ValidationCase{"paintPastCount", {0, 1, 11, {1}, {3}}, counts,
                       RuleCheck::paintBattlerSetWithinCount, 11, 10},
        ValidationCase{"paintNegative", {0, 1, -1, {1}, {3}}, counts,
                       RuleCheck::paintBattlerSetNotNegative, -1, 0},
        ValidationCase{"heroSetsEmpty", {0, 1, 1, {}, {3}}, counts,
                       RuleCheck::heroBattlerSetsNotEmpty},
        ValidationCase{"heroSetAtCount", {0, 1, 1, {0, 10}, {3}}, counts, std::nullopt},
        ValidationCase{"heroSetPastCount", {0, 1, 1, {2, 11}, {3}}, counts,
                       RuleCheck::heroBattlerSetsWithinRange, 11, 10},
        ValidationCase{"heroSetNegative", {0, 1, 1, {-1, 2}, {3}}, counts,
                       RuleCheck::heroBattlerSetsWithinRange, -1, 0},
        // Ids are checked in ascending order: the negative one is found first.
        ValidationCase{"heroSetsBothEnds", {0, 1, 1, {-4, 99}, {3}}, counts,
                       RuleCheck::heroBattlerSetsWithinRange, -4, 0},
        // Hero battler sets are checked before items.
        ValidationCase{"heroSetsBeforeItems", {0, 1, 1, {11}, {21}}, counts,
                       RuleCheck::heroBattlerSetsWithinRange, 11, 10},
        ValidationCase{"itemsEmpty", {0, 1, 1, {1}, {}}, counts, RuleCheck::itemIdsNotEmpty},
        ValidationCase{"itemZero", {0, 1, 1, {1}, {0}}, counts, std::nullopt},
        ValidationCase{"itemAtCount", {0, 1, 1, {1}, {20}}, counts, std::nullopt},
        ValidationCase{"itemPastCount", {0, 1, 1, {1}, {3, 21}}, counts,
                       RuleCheck::itemIdsWithinRange, 21, 20},
        ValidationCase{"itemNegative", {0, 1, 1, {1}, {-2}}, counts,
                       RuleCheck::itemIdsWithinRange, -2, 0},
        // The item bound is the item count, not the battler set count.
        ValidationCase{"itemUsesItemCount", {0, 1, 1, {1}, {15}}, counts, std::nullopt},
        ValidationCase{"setUsesSetCount", {0, 1, 15, {1}, {1}}, counts,
                       RuleCheck::paintBattlerSetWithinCount, 15, 10},
        ValidationCase{"zeroCountsAllZero", {0, 1, 0, {0}, {0}}, TableCounts{0, 0}, std::nullopt},
        ValidationCase{"zeroCountsHeroSetOne", {0, 1, 0, {0, 1}, {0}}, TableCounts{0, 0},
                       RuleCheck::heroBattlerSetsWithinRange, 1, 0},
        ValidationCase{"anyLayer", {-2147483647 - 1, 5, 1, {1}, {1}}, counts, std::nullopt}),
    [](const ::testing::TestParamInfo<ValidationCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace vestaro::tool
