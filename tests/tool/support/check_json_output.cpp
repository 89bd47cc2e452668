/*
 * Holds every JSON check run of the tool's tests to the schema under docs. The schema is parsed
 * once, on first use, and a run's output is only judged when its arguments hold both `check` and
 * `--json` and it exited with 0 or 1.
 */
#include "check_json_output.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "json_schema.h"

namespace vestaro::tool {

using nlohmann::json;

const json& checkSchema() {
    // A function-local static is built once, on the first call, so every later check reuses the
    // parsed schema.
    static const json schema = [] {
        std::ifstream in(std::string(VESTARO_SOURCE_DIR) + "/docs/check.schema.json");
        return json::parse(in);
    }();
    return schema;
}

void expectSchemaValidOutput(const std::vector<std::string>& arguments, int exitStatus,
                             const std::string& output) {
    const auto has = [&](const char* word) {
        return std::find(arguments.begin(), arguments.end(), word) != arguments.end();
    };
    if (!has("check") || !has("--json") || (exitStatus != 0 && exitStatus != 1)) return;
    // With exceptions turned off, output that is not JSON comes back as a discarded value rather
    // than throwing, so the test can print the output it got.
    const json document = json::parse(output, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << "vestaro check --json printed no JSON document:\n" << output;
    // Each violation is its own non-fatal failure, so one run can report several and the test goes
    // on.
    for (const std::string& problem : schemaViolations(checkSchema(), document))
        ADD_FAILURE() << "docs/check.schema.json: " << problem;
}

}  // namespace vestaro::tool
