/*
 * Checks that one CSV line, split by cutFields, becomes a WardrobeRule through ruleFromFields.
 */
#include <gtest/gtest.h>

#include "print_rule.h"

#include <string>
#include <vector>

#include "rules/rule_loader.h"
#include "rules/row_reader.h"

namespace vestaro {
namespace {

WardrobeRule ruleFromLine(std::string_view line) {
    std::vector<std::string_view> fields;
    cutFields(line, fields);
    return ruleFromFields(fields);
}

TEST(RuleFromFields, ReadsColumnsOneTwoFourFiveAndSeven) {
    const WardrobeRule rule = ruleFromLine("x,12;13,HELMET,x,7,2,x,1;4");
    // Zero-based columns: five gives layer 2, two gives slot 3 (HELMET), four gives 7, seven gives
    // heroes {1,4} and one gives items {12,13}.
    EXPECT_EQ(rule, (WardrobeRule{2, 3, 7, {1, 4}, {12, 13}}));
    EXPECT_EQ(ruleFromLine("x,\"12;13\",HELMET,x,7,2,x,1;4,more,columns"), rule);
    // Empty fields read as 0, and empty lists as {0}. ARMOR is slot 2.
    EXPECT_EQ(ruleFromLine(",,ARMOR,,,,,,"), (WardrobeRule{0, 2, 0, {0}, {0}}));
}

}  // namespace
}  // namespace vestaro
