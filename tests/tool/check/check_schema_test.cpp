// docs/check.schema.json holds what tools may rely on in `vestaro check --json`: the validator
// that holds every JSON run of the suite to it refuses what the schema forbids, and refuses a
// schema that asks for more than it checks.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "check_json_output.h"
#include "json_schema.h"

namespace vestaro::tool {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::IsEmpty;

// The least report the schema accepts, with one finding.
json smallReport() {
    // Each case below starts from this report, so it must pass the schema on its own, and the
    // first assertion of the test checks that.
    return json::parse(R"({
        "schemaVersion": 1, "ruleFile": "OndrelPlugins\\Vestaro.csv", "rows": [],
        "ruleFileFound": true, "rowCount": 0, "rules": [], "party": [],
        "findings": [{"code": "V106", "severity": "warning", "file": "x.csv", "line": 2,
                      "column": null, "spreadsheetColumn": {"letter": "C", "index": 2, "header": "Slot"},
                      "message": "m", "hint": "h", "row": null, "moreRows": 0}],
        "summary": {"errors": 0, "warnings": 1, "infos": 0, "ignored": 0, "exitStatus": 1}})");
}

TEST(CheckSchema, TheValidatorCatchesWhatTheSchemaForbids) {
    ASSERT_THAT(schemaViolations(checkSchema(), smallReport()), IsEmpty());
    // Each case writes one value at a JSON pointer into a fresh copy of the report and expects its
    // message among the violations. Contains is used, so other violations that the same change
    // causes do not fail the case.
    const struct {
        json::json_pointer where;
        json value;
        const char* problem;
    } cases[] = {
        {json::json_pointer("/schemaVersion"), 2, "schemaVersion: expected 1, found 2"},
        {json::json_pointer("/summary/exitStatus"), 2, "summary.exitStatus: 2 is not one of [0,1]"},
        {json::json_pointer("/findings/0/severity"), "fatal",
         "findings[0].severity: \"fatal\" is not one of [\"error\",\"warning\",\"info\"]"},
        {json::json_pointer("/findings/0/code"), "W106", "findings[0].code: \"W106\" does not match \"^V[0-9]{3}$\""},
        {json::json_pointer("/findings/0/line"), "2", "findings[0].line: expected integer or null, found \"2\""},
        {json::json_pointer("/findings/0/line"), 0, "findings[0].line: 0 is below 1"},
        {json::json_pointer("/findings/0/spreadsheetColumn/letter"), "c",
         "findings[0].spreadsheetColumn: matches none of the forms allowed here"},
        {json::json_pointer("/findings/0/colour"), "red", "findings[0].colour: not allowed here"},
        {json::json_pointer("/rowCount"), 1.5, "rowCount: expected integer, found 1.5"},
    };
    for (const auto& c : cases) {
        json report = smallReport();
        // operator[] with a json_pointer creates a member that is missing, which is how the
        // unknown "colour" member gets into the finding.
        report[c.where] = c.value;
        EXPECT_THAT(schemaViolations(checkSchema(), report), Contains(c.problem)) << c.where.to_string();
    }
    json report = smallReport();
    // A required member is removed rather than changed, which a pointer-and-value case cannot
    // express.
    report.erase("summary");
    EXPECT_THAT(schemaViolations(checkSchema(), report), Contains("top level: lacks summary"));
}

TEST(CheckSchema, TwoFormsOfOneOfThatBothFitAreRefused) {
    // 3 is an integer and is at least 0, so both forms fit and oneOf refuses it; -3 fits only the
    // integer form, so it passes.
    const json schema = json::parse(R"({"oneOf": [{"type": "integer"}, {"minimum": 0}]})");
    EXPECT_THAT(schemaViolations(schema, 3),
                Contains("top level: matches 2 of the forms allowed here, not exactly one"));
    EXPECT_THAT(schemaViolations(schema, -3), IsEmpty());
}

TEST(CheckSchema, ASchemaThatAsksForMoreThanTheValidatorChecksIsRefused) {
    // Each schema uses a keyword, a reference, a type name or a pattern that the validator does
    // not handle. It must throw SchemaError even where the document, an empty object, never
    // reaches that part.
    const char* schemas[] = {
        R"({"type": "string", "minLength": 1})",
        // In a branch no document reaches.
        R"({"$defs": {"unused": {"uniqueItems": true}}})",
        R"({"properties": {"a": {"$ref": "#/$defs/missing"}}})",
        R"({"type": "decimal"})",
        R"({"additionalProperties": {"type": "string"}})",
        R"({"pattern": "(unclosed"})",
    };
    for (const char* schema : schemas)
        EXPECT_THROW(schemaViolations(json::parse(schema), json::object()), SchemaError) << schema;
}

}  // namespace
}  // namespace vestaro::tool
