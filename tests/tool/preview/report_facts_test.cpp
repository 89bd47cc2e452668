// The rule lines the preview page quotes, taken from the rule file's bytes as the analysis read
// them: cut where the plug-in's loader cuts lines.
#include "preview/report_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vestaro::tool {
namespace {

struct LinesCase {
    const char* name;
    std::string bytes;
    std::set<std::int64_t> wanted;
    std::vector<std::pair<std::int64_t, std::string>> found;  // in order
};

class RuleLinesOf : public ::testing::TestWithParam<LinesCase> {};

TEST_P(RuleLinesOf, TakesEachWantedLineAsTheLoaderReadsIt) {
    const LinesCase& c = GetParam();
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const RuleLine& line : ruleLinesOf(c.bytes, c.wanted, 8)) found.emplace_back(line.line, line.text);
    EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleLinesOf,
    ::testing::Values(
        LinesCase{"someLines", "h\na,1\nb,2\nc,3\n", {2, 4}, {{2, "a,1"}, {4, "c,3"}}},
        // A CR ends no line; one right before the LF is not part of the line.
        LinesCase{"crLf", "h\r\na\rb\r\nc\n", {1, 2, 3}, {{1, "h"}, {2, "a\rb"}, {3, "c"}}},
        // The last line without a line break is quoted as it stands, its CR too.
        LinesCase{"lastWithoutBreak", "h\nlast\r", {2}, {{2, "last\r"}}},
        LinesCase{"emptyLines", "h\n\n\nx\n", {2, 4}, {{2, ""}, {4, "x"}}},
        LinesCase{"cutShort", "h\n0123456789\n", {2}, {{2, "01234567..."}}},
        LinesCase{"pastTheEnd", "h\na\n", {2, 3, 9}, {{2, "a"}}},
        LinesCase{"noBytes", "", {1}, {}}),
    [](const ::testing::TestParamInfo<LinesCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace vestaro::tool
