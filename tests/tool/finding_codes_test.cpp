// The finding table against the committed docs/check-findings.md, each row's templates, and the filler that words
// a finding from its row.
#include "core/finding_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/finding_template.h"
#include "explain/findings_page.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The committed page is what the command writes from the table, so a row changed without the page
// (or the page edited by hand) fails here.
TEST(FindingCodes, TheCommittedPageIsWhatTheCommandWrites) {
    const std::filesystem::path written = std::filesystem::path(::testing::TempDir()) / "check-findings.md";
    std::filesystem::remove(written);
    const ToolRun run = runTool(::testing::TempDir(), {"explain", "--findings-page", written.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string page = contentOf(written);
    EXPECT_EQ(page, contentOf(std::string(VESTARO_SOURCE_DIR) + "/docs/check-findings.md"))
        << "docs/check-findings.md is not what the finding table writes: build the target "
           "findings_page (cmake --build --preset release --target findings_page) and commit the page";
    // The page holds each code's section once.
    for (const FindingKind* kind : findingKinds()) {
        const std::string line = "\n### " + findingHeading(*kind) + "\n";
        const std::size_t at = page.find(line);
        ASSERT_NE(at, std::string::npos) << kind->code;
        EXPECT_EQ(page.find(line, at + 1), std::string::npos) << kind->code;
        EXPECT_EQ(findingKind(kind->code), kind);
    }
    EXPECT_EQ(findingKind("V999"), nullptr);
}

// The anchors a Markdown renderer gives the sections' headings, as links into the page use them.
TEST(FindingCodes, EachSectionsAnchorIsTheOneItsHeadingGets) {
    EXPECT_EQ(findingAnchor(codes::unknownSlot), "v102-error-the-slot-is-not-a-slot-keyword");
    EXPECT_EQ(findingAnchor(codes::semicolonSeparated), "v004-error-fields-are-separated-by-");
    EXPECT_EQ(findingAnchor(codes::paletteDiffers), "v205-warning-a-sheets-palette-differs-from-the-heros");
    EXPECT_EQ(findingAnchor(codes::itemCountMissing), "v208-warning-gamejson-gives-no-itemcount");
    EXPECT_EQ(findingAnchor(codes::ruleNeverPaints), "v114-info-no-hero-has-any-of-the-rules-hero-battler-sets");
}

TEST(FindingCodes, EveryRowHasWellFormedTemplates) {
    for (const FindingKind* kind : findingKinds()) {
        SCOPED_TRACE(std::string(kind->code));
        for (const std::string_view text : {kind->message, kind->hint, kind->fate})
            EXPECT_TRUE(placeholdersOf(text).has_value()) << text;
        for (const Wording& wording : kind->wordings)
            EXPECT_TRUE(placeholdersOf(wording.text).has_value()) << wording.name;
        EXPECT_FALSE(kind->message.empty());
        EXPECT_FALSE(kind->hint.empty());
        // What to do names --fix wherever --fix repairs it, and only there.
        EXPECT_EQ(kind->fix.starts_with("`vestaro check --fix`"), !kind->repair.empty()) << kind->fix;
        EXPECT_EQ(kind->hint.starts_with("{fixCommand}"), !kind->repair.empty()) << kind->hint;
        // The row listing words a row from the values its finding is worded from.
        const auto fateNames = placeholdersOf(kind->fate);
        const auto messageNames = placeholdersOf(kind->message);
        const auto hintNames = placeholdersOf(kind->hint);
        if (!fateNames || !messageNames || !hintNames) continue;
        for (const std::string_view name : *fateNames)
            EXPECT_TRUE(std::count(messageNames->begin(), messageNames->end(), name) +
                            std::count(hintNames->begin(), hintNames->end(), name) > 0)
                << "{" << name << "} of the fate";
    }
}

struct FillCase {
    const char* name;
    std::string_view text;
    std::vector<TemplateValue> values;
    std::string filled;  // empty: a mistake in the tool
};

class TemplateFilling : public ::testing::TestWithParam<FillCase> {};

TEST_P(TemplateFilling, FillsEveryPlaceholderOrThrows) {
    const FillCase& c = GetParam();
    const auto fill = [&] { return filledTemplate(c.text, std::span(c.values)); };
    if (c.filled.empty()) EXPECT_THROW(fill(), std::logic_error);
    else EXPECT_EQ(fill(), c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFilling,
    ::testing::Values(
        FillCase{"plain", "no placeholder", {}, "no placeholder"},
        FillCase{"twice", "{a} and {a}", {{"a", "x"}}, "x and x"},
        FillCase{"valueWithBraces", "[{a}]{b}", {{"a", "{b}"}, {"b", ""}}, "[{b}]"},
        FillCase{"unusedValuePassedOver", "{a}", {{"a", "1"}, {"b", "2"}}, "1"},
        FillCase{"missingValue", "{a} {b}", {{"a", "1"}}, ""},
        FillCase{"unclosed", "{a", {{"a", "1"}}, ""},
        FillCase{"strayClose", "a}", {}, ""},
        FillCase{"emptyName", "{}", {}, ""},
        FillCase{"nameNotLetters", "{a b}", {{"a b", "1"}}, ""}),
    [](const ::testing::TestParamInfo<FillCase>& testCase) { return std::string(testCase.param.name); });

TEST(FindingCodes, AFindingIsWordedFromItsRow) {
    const Finding finding = wordedFinding(codes::duplicateRow, "rules.csv", {{"line", "4"}});
    EXPECT_EQ(finding.code, "V106");
    EXPECT_EQ(finding.severity, Severity::warning);
    EXPECT_EQ(finding.file, "rules.csv");
    EXPECT_EQ(finding.message, "the row gives the same rule as line 4, so it changes nothing");
    EXPECT_EQ(finding.hint, codes::duplicateRow.hint);
    // A value no template of the row uses is a mistake, as is a placeholder without one.
    EXPECT_THROW(wordedFinding(codes::duplicateRow, "rules.csv", {{"line", "4"}, {"lines", "5"}}),
                 std::logic_error);
    EXPECT_THROW(wordedFinding(codes::duplicateRow, "rules.csv"), std::logic_error);
}

}  // namespace
}  // namespace vestaro::tool
