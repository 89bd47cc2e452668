// Every finding code the tool can give is documented for the game maker, with its severity.
#include "core/finding_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vestaro::tool {
namespace {

TEST(FindingCodes, EachIsDocumentedWithItsSeverity) {
    std::ifstream in(std::string(VESTARO_SOURCE_DIR) + "/docs/check-findings.md");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    for (const FindingKind& kind : findingKinds()) {
        const char* severity = kind.severity == Severity::error     ? "error"
                               : kind.severity == Severity::warning ? "warning"
                                                                    : "info";
        const std::string heading =
            "### " + std::string(kind.code) + " " + severity + ": " + std::string(kind.title) + "\n";
        EXPECT_NE(text.str().find(heading), std::string::npos) << "missing: " << heading;
        EXPECT_EQ(findingKind(kind.code), &kind);
    }
    EXPECT_EQ(findingKind("V999"), nullptr);
}

}  // namespace
}  // namespace vestaro::tool
