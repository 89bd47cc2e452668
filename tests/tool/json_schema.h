// Checks a JSON document against a JSON Schema, for the keywords docs/check.schema.json uses:
// type, const, enum, pattern, minimum, maximum, required, properties, additionalProperties (false),
// items, oneOf and $ref to "#/$defs/...". A schema with any other keyword is refused, so that the
// schema cannot come to rely on a rule this check does not hold.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vestaro::tool {

// The places where `document` breaks `schema`, as "path: what"; empty when it is valid.
std::vector<std::string> schemaViolations(const nlohmann::json& schema, const nlohmann::json& document);

// docs/check.schema.json, read once.
const nlohmann::json& checkSchema();

}  // namespace vestaro::tool

namespace vestaro::tool {

// When `arguments` ran `vestaro check --json` to its end (exit status 0 or 1), fails the current
// test unless `output` is one JSON document that docs/check.schema.json accepts. Every run of the
// tool in the test suite goes through here.
void expectSchemaValidOutput(const std::vector<std::string>& arguments, int exitStatus,
                             const std::string& output);

}  // namespace vestaro::tool
