// A JSON Schema validator for the keywords the project's schemas use (docs/game.schema.json and
// docs/check.schema.json), and no more: type (a name or a list of names), const, enum, pattern,
// minimum, maximum, properties, additionalProperties (true or false), required, items (one schema),
// maxItems, anyOf, oneOf and $ref to "#/$defs/NAME", beside the notes $schema, title, description
// and $defs. An integer is a number written without fraction or exponent, as the readers take it.
// A schema that uses anything else is refused as a whole, so that a schema cannot come to rely on a
// rule this validator does not hold.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vestaro {

// A fault of the schema itself: a keyword outside the list above, or one used in a form it
// does not take, or a $ref that leads nowhere. Says where in the schema.
class SchemaError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The places where `document` breaks `schema`, as "path: problem" lines ("battlerSets[0]: lacks
// poses"; the document itself is "top level"); empty when it conforms. Throws SchemaError.
std::vector<std::string> schemaViolations(const nlohmann::json& schema, const nlohmann::json& document);

}  // namespace vestaro
