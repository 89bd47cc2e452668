/*
 * Checks parseIdList against a table of texts and the ordered IdSet each must give, one
 * parameterized test per row.
 */
#include "rules/id_list.h"

#include <gtest/gtest.h>

#include <string>

namespace vestaro {
namespace {

// One table row: the text given to parseIdList and the set it must equal; order and repeats in the
// text are lost, so "5;5;3" expects {3, 5}.
struct IdListCase {
    std::string text;
    IdSet ids;
};

class IdList : public ::testing::TestWithParam<IdListCase> {};

TEST_P(IdList, ParsesToAnOrderedSet) {
    EXPECT_EQ(parseIdList(GetParam().text), GetParam().ids) << '"' << GetParam().text << '"';
}

// Empty or non-numeric pieces read as id 0, as "1;;2" giving {0, 1, 2} shows, and an out-of-range
// piece such as 3000000000 clamps to the int32 maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, IdList,
    ::testing::Values(IdListCase{"", {0}}, IdListCase{"7", {7}}, IdListCase{"5;5;3", {3, 5}},
                      IdListCase{"1;", {0, 1}}, IdListCase{";", {0}}, IdListCase{"1;;2", {0, 1, 2}},
                      IdListCase{"\"1;2\"", {1, 2}},
                      // The last character goes whatever it is: here the 4.
                      IdListCase{"\"3;4", {0, 3}}, IdListCase{"\"\"", {0}}, IdListCase{"\"", {0}},
                      IdListCase{"4; 5", {4, 5}}, IdListCase{"4 ;5", {4, 5}}, IdListCase{"-2", {-2}},
                      IdListCase{"10;-1;3", {-1, 3, 10}}, IdListCase{"x;y", {0}},
                      // A quote only counts at the very start.
                      IdListCase{" \"5\"", {0}}, IdListCase{"5\"", {5}},
                      IdListCase{"\"12;13\"", {12, 13}}, IdListCase{"3000000000", {2147483647}}));

}  // namespace
}  // namespace vestaro
