// A JSON Schema validator for the keywords docs/game.schema.json uses, and no more: type, const,
// properties, additionalProperties: false, required, items, maxItems, minimum, maximum, anyOf and
// $ref to "#/$defs/NAME". An integer is a number written without fraction or exponent, as the
// game file's reader takes it. A keyword outside this list is reported as a problem of the schema,
// so that the schema cannot grow past what this checks.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vestaro::standin {

// The places where `document` breaks `schema`, as "path: problem" lines; empty when it conforms.
std::vector<std::string> schemaViolations(const nlohmann::json& schema, const nlohmann::json& document);

}  // namespace vestaro::standin
