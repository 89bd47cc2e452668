// The finding table against docs/check-findings.md, each row's templates, and the filler that words
// a finding from its row.
#include "core/finding_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/finding_template.h"

namespace vestaro::tool {
namespace {

std::string severityName(Severity severity) {
    switch (severity) {
        case Severity::error: return "error";
        case Severity::warning: return "warning";
        case Severity::info: return "info";
    }
    return "?";
}

// The anchor a Markdown renderer gives a heading: lower case, punctuation dropped, spaces as '-'.
std::string anchorOf(const std::string& heading) {
    std::string anchor;
    for (const char c : heading) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ') anchor += '-';
        else if (std::isalnum(u) || c == '-' || c == '_' || u >= 0x80) anchor += static_cast<char>(std::tolower(u));
    }
    return anchor;
}

struct DocSection {
    std::string code;
    std::string severity;
    std::string title;
    std::string anchor;
};

std::vector<DocSection> documentedCodes() {
    std::ifstream in(std::string(VESTARO_SOURCE_DIR) + "/docs/check-findings.md");
    std::vector<DocSection> sections;
    const std::regex heading(R"(### (V[0-9]+) (\w+): (.*))");
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_match(line, match, heading))
            sections.push_back({match[1], match[2], match[3], anchorOf(line.substr(4))});
    }
    return sections;
}

TEST(FindingCodes, TheDocumentAndTheTableAgree) {
    const std::vector<DocSection> sections = documentedCodes();
    ASSERT_FALSE(sections.empty());
    for (const DocSection& section : sections) {
        const FindingKind* kind = findingKind(section.code);
        ASSERT_NE(kind, nullptr) << section.code << " is documented but not in the table";
        EXPECT_EQ(section.severity, severityName(kind->severity)) << section.code;
        EXPECT_EQ(section.title, kind->title) << section.code;
        EXPECT_EQ(section.anchor, kind->anchor) << section.code;
    }
    for (const FindingKind* kind : findingKinds()) {
        const auto documented = std::count_if(sections.begin(), sections.end(),
                                              [&](const DocSection& s) { return s.code == kind->code; });
        EXPECT_EQ(documented, 1) << kind->code << " needs one section in docs/check-findings.md";
        EXPECT_EQ(findingKind(kind->code), kind);
    }
    EXPECT_EQ(findingKind("V999"), nullptr);
}

TEST(FindingCodes, EveryRowHasWellFormedTemplates) {
    for (const FindingKind* kind : findingKinds()) {
        SCOPED_TRACE(std::string(kind->code));
        for (const std::string_view text : {kind->message, kind->hint, kind->fate})
            EXPECT_TRUE(placeholdersOf(text).has_value()) << text;
        EXPECT_FALSE(kind->message.empty());
        EXPECT_FALSE(kind->hint.empty());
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
