// Every `vestaro check --json` run of the tool's tests is held to docs/check.schema.json.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vestaro::tool {

// docs/check.schema.json, read once.
const nlohmann::json& checkSchema();

// When `arguments` ran `vestaro check --json` to its end (exit status 0 or 1), fails the current
// test unless `output` is one JSON document that docs/check.schema.json accepts. Every run of the
// tool in the test suite goes through here.
void expectSchemaValidOutput(const std::vector<std::string>& arguments, int exitStatus,
                             const std::string& output);

}  // namespace vestaro::tool
