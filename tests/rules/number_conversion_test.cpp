/*
 * Checks readNumber and convertNumber on a table of texts, each row giving the value, whether any
 * digit was read and whether the value was clamped to the int32 range. readNumber skips leading
 * whitespace, takes one optional sign and then the run of digits up to the first other character.
 * convertNumber must give the same value on every row, and a second test checks the end offset
 * that readNumber reports.
 */
#include "rules/number_conversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vestaro {
namespace {

// One expected reading: hasDigits is false when no digit follows the optional sign, and the value
// is then 0; saturated marks a value clamped to int32Max or int32Min.
struct NumberCase {
    std::string text;
    std::int32_t value;
    bool hasDigits;
    bool saturated;
};

class NumberConversion : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberConversion, ReadsLeadingDigits) {
    const NumberCase& c = GetParam();
    const NumberReading reading = readNumber(c.text);
    EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(reading.hasDigits, c.hasDigits) << '"' << c.text << '"';
    EXPECT_EQ(reading.saturated, c.saturated) << '"' << c.text << '"';
    EXPECT_EQ(convertNumber(c.text), c.value);
}

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

// "2147483648" clamps to int32Max with saturated set, while "-2147483648" is exact; a NUL ends the
// digits, so "5\0 6" gives 5; "1234567:" and "/1" put a digit beside the characters just past '9'
// and just before '0'.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberConversion,
    ::testing::Values(NumberCase{"12abc", 12, true, false}, NumberCase{"  7", 7, true, false},
                      NumberCase{"-3", -3, true, false}, NumberCase{"+4", 4, true, false},
                      NumberCase{"1.5", 1, true, false}, NumberCase{"abc", 0, false, false},
                      NumberCase{"", 0, false, false}, NumberCase{"\"5\"", 0, false, false},
                      NumberCase{"\t\n\v\f\r 9", 9, true, false},
                      NumberCase{"- 3", 0, false, false}, NumberCase{"--3", 0, false, false},
                      NumberCase{"3 4", 3, true, false}, NumberCase{"007", 7, true, false},
                      NumberCase{"-0", 0, true, false},
                      NumberCase{"2147483647", int32Max, true, false},
                      NumberCase{"2147483648", int32Max, true, true},
                      NumberCase{"-2147483648", int32Min, true, false},
                      NumberCase{"-2147483649", int32Min, true, true},
                      NumberCase{"99999999999999999999999999999", int32Max, true, true},
                      NumberCase{"-99999999999999999999999999999", int32Min, true, true},
                      NumberCase{std::string("5\0" "6", 3), 5, true, false},
                      NumberCase{"12345678", 12345678, true, false},
                      NumberCase{"99999999", 99999999, true, false},
                      NumberCase{"00000001", 1, true, false},
                      NumberCase{"123456789", 123456789, true, false},
                      NumberCase{"1234567:", 1234567, true, false},
                      NumberCase{"/1", 0, false, false}));

TEST(NumberConversion, EndIsJustPastTheLastDigit) {
    // In "  -12x" the two spaces, the sign and the two digits take offsets 0 to 4, so end is 5,
    // the offset of 'x'; "x12" reads no digits and end stays 0.
    EXPECT_EQ(readNumber("  -12x").end, 5u);
    EXPECT_EQ(readNumber("x12").end, 0u);
}

}  // namespace
}  // namespace vestaro
