/*
 * Validates a JSON document against a schema in two passes. checkSchema first walks the entire
 * schema and throws SchemaError at the first keyword or form it does not take. Validator then
 * walks the document alongside the schema and collects every problem as a "path: problem" line
 * instead of stopping at the first. Because the schema check runs first, Validator can read type
 * names, $ref targets and bounds without checking their forms. anyOf and oneOf run each
 * alternative in a separate Validator and count only which ones pass.
 */
#include "json_schema.h"

#include <algorithm>
#include <regex>
#include <set>

namespace vestaro {
namespace {

using Json = nlohmann::json;

// checkSchema refuses every other form of $ref, so Validator can strip this prefix without
// checking it.
const std::string refPrefix = "#/$defs/";
const std::set<std::string> typeNames = {"object", "array",   "string", "integer",
                                         "number", "boolean", "null"};

// An empty location is the schema's root.
[[noreturn]] void refuse(const std::string& where, const std::string& problem) {
    throw SchemaError("the schema at " + (where.empty() ? std::string("its top") : where) + ": " +
                      problem);
}

// Walks the whole schema once, so that a fault in a branch no document reaches is found too.
void checkSchema(const Json& root, const Json& schema, const std::string& where) {
    // Forms are checked for most keywords; const and the notes $schema, title and description are
    // accepted in any form.
    static const std::set<std::string> known = {
        "$schema", "title", "description", "$defs", "type", "const", "enum", "pattern",
        "minimum", "maximum", "properties", "additionalProperties", "required", "items",
        "maxItems", "maxLength", "anyOf", "oneOf", "$ref"};
    if (!schema.is_object()) refuse(where, "a schema must be an object");
    for (const auto& [keyword, value] : schema.items()) {
        const std::string at = where + "/" + keyword;
        if (known.count(keyword) == 0) refuse(at, "\"" + keyword + "\" is not a keyword this validator checks");
        if (keyword == "type") {
            // A single name is wrapped in a list so both forms go through one loop.
            const Json names = value.is_array() ? value : Json::array({value});
            for (const Json& name : names)
                if (!name.is_string() || typeNames.count(name.get<std::string>()) == 0)
                    refuse(at, name.dump() + " is not a type");
        } else if (keyword == "$ref") {
            // A non-string $ref is dumped only for the message; no dumped non-string starts with
            // '#', so it always fails the prefix test below.
            const std::string target = value.is_string() ? value.get<std::string>() : value.dump();
            // "#/$defs/pose" must name a member "pose" of the root's $defs; contains is checked
            // before the lookup.
            if (target.rfind(refPrefix, 0) != 0 || !root.contains("$defs") ||
                !root["$defs"].contains(target.substr(refPrefix.size())))
                refuse(at, target + " leads nowhere");
        } else if (keyword == "enum" || keyword == "required") {
            if (!value.is_array()) refuse(at, "must be a list");
        } else if (keyword == "pattern") {
            if (!value.is_string()) refuse(at, "must be a string");
            try {
                // Compiled with the same default grammar that Validator later uses, so a pattern
                // accepted here also compiles there.
                std::regex(value.get<std::string>());
            } catch (const std::regex_error&) {
                refuse(at, value.dump() + " is not a regular expression this validator reads");
            }
        } else if (keyword == "minimum" || keyword == "maximum") {
            if (!value.is_number()) refuse(at, "must be a number");
        } else if (keyword == "maxItems" || keyword == "maxLength") {
            // The library stores non-negative integer literals as unsigned, so 5 passes while -1
            // and 5.0 are refused.
            if (!value.is_number_unsigned()) refuse(at, "must be a whole number");
        } else if (keyword == "additionalProperties") {
            if (!value.is_boolean()) refuse(at, "only true or false is checked here");
        } else if (keyword == "items") {
            // Only a single schema is taken, so a list given as items fails the object check one
            // level down.
            checkSchema(root, value, at);
        } else if (keyword == "anyOf" || keyword == "oneOf") {
            if (!value.is_array() || value.empty()) refuse(at, "must be a list of schemas");
            for (std::size_t i = 0; i < value.size(); ++i)
                checkSchema(root, value[i], at + "/" + std::to_string(i));
        } else if (keyword == "properties" || keyword == "$defs") {
            if (!value.is_object()) refuse(at, "must be an object");
            // Both keywords map names to schemas, and the location grows by each name.
            for (const auto& [name, member] : value.items()) checkSchema(root, member, at + "/" + name);
        }
    }
}

// Any name not matched above can only be "null", since checkSchema admits names from typeNames
// alone. "integer" relies on how the value was parsed, so 3.0 is not an integer.
bool hasType(const Json& value, const std::string& name) {
    if (name == "object") return value.is_object();
    if (name == "array") return value.is_array();
    if (name == "string") return value.is_string();
    if (name == "integer") return value.is_number_integer();
    if (name == "number") return value.is_number();
    if (name == "boolean") return value.is_boolean();
    return value.is_null();
}

class Validator {
public:
    // Keeps a reference only, so the schema must outlive the validator.
    explicit Validator(const Json& root) : root_(root) {}

    void check(const Json& schema, const Json& value, const std::string& path) {
        if (const auto ref = schema.find("$ref"); ref != schema.end())
            check(root_["$defs"][ref->get<std::string>().substr(refPrefix.size())], value, path);
        if (const auto type = schema.find("type"); type != schema.end()) {
            const Json names = type->is_array() ? *type : Json::array({*type});
            if (std::none_of(names.begin(), names.end(),
                             [&](const Json& name) { return hasType(value, name.get<std::string>()); })) {
                std::string expected;
                for (const Json& name : names)
                    expected += (expected.empty() ? "" : " or ") + name.get<std::string>();
                fail(path, "expected " + expected + ", found " + value.dump());
                // A type mismatch ends this schema's checks, so "x" checked against
                // {"type":"integer","minimum":0} gives one problem, not several.
                return;
            }
        }
        if (const auto constant = schema.find("const"); constant != schema.end() && value != *constant)
            fail(path, "expected " + constant->dump() + ", found " + value.dump());
        if (const auto values = schema.find("enum");
            values != schema.end() && std::find(values->begin(), values->end(), value) == values->end())
            fail(path, value.dump() + " is not one of " + values->dump());
        if (const auto pattern = schema.find("pattern");
            pattern != schema.end() && value.is_string() &&
            !std::regex_search(value.get<std::string>(), std::regex(pattern->get<std::string>())))
            fail(path, value.dump() + " does not match " + pattern->dump());
        if (const auto max = schema.find("maxLength"); max != schema.end() && value.is_string()) {
            // Counted in characters, as the schema language counts them.
            const std::string& text = value.get_ref<const std::string&>();
            // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", two
            // bytes, counts as one character.
            const auto characters = static_cast<std::size_t>(std::count_if(
                text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
            if (characters > max->get<std::size_t>())
                fail(path, std::to_string(characters) + " characters, more than " + max->dump());
        }
        // Bounds compared as doubles: exact for the 32-bit bounds the schemas use, and no integer
        // type of the library wraps a 64-bit unsigned value around.
        if (const auto min = schema.find("minimum");
            min != schema.end() && value.is_number() && value.get<double>() < min->get<double>())
            fail(path, value.dump() + " is below " + min->dump());
        if (const auto max = schema.find("maximum");
            max != schema.end() && value.is_number() && value.get<double>() > max->get<double>())
            fail(path, value.dump() + " is above " + max->dump());
        // The alternatives' own problems are dropped; only this one summary line is kept.
        if (const auto anyOf = schema.find("anyOf"); anyOf != schema.end() && matching(*anyOf, value, path) == 0)
            fail(path, "matches none of the forms allowed here");
        if (const auto oneOf = schema.find("oneOf"); oneOf != schema.end()) {
            const std::size_t matches = matching(*oneOf, value, path);
            if (matches == 0) fail(path, "matches none of the forms allowed here");
            // Two passing alternatives give "matches 2 of the forms allowed here, not exactly
            // one".
            if (matches > 1)
                fail(path, "matches " + std::to_string(matches) + " of the forms allowed here, not exactly one");
        }
        // Members and items are checked even when anyOf or oneOf failed above.
        if (value.is_object()) checkObject(schema, value, path);
        if (value.is_array()) checkArray(schema, value, path);
    }

    std::vector<std::string> problems;

private:
    std::size_t matching(const Json& alternatives, const Json& value, const std::string& path) const {
        std::size_t matches = 0;
        for (const Json& alternative : alternatives) {
            // A fresh validator per alternative keeps a trial's problems out of this validator's
            // list.
            Validator trial(root_);
            trial.check(alternative, value, path);
            matches += trial.problems.empty() ? 1 : 0;
        }
        return matches;
    }

    void checkObject(const Json& schema, const Json& value, const std::string& path) {
        const Json properties = schema.value("properties", Json::object());
        for (const auto& [name, member] : value.items()) {
            // Paths read like "battlerSets[0].poses"; a member of the top-level object carries no
            // leading dot.
            const std::string memberPath = path.empty() ? name : path + "." + name;
            if (properties.contains(name))
                check(properties[name], member, memberPath);
            else if (!schema.value("additionalProperties", true))
                fail(memberPath, "not allowed here");
        }
        // A missing member is reported at the object's own path.
        for (const Json& name : schema.value("required", Json::array()))
            if (!value.contains(name.get<std::string>())) fail(path, "lacks " + name.get<std::string>());
    }

    void checkArray(const Json& schema, const Json& value, const std::string& path) {
        // Too many items is reported, yet each item is still checked.
        if (const auto max = schema.find("maxItems"); max != schema.end() && value.size() > max->get<std::size_t>())
            fail(path, std::to_string(value.size()) + " items, more than " + max->dump());
        if (const auto items = schema.find("items"); items != schema.end())
            for (std::size_t i = 0; i < value.size(); ++i)
                check(*items, value[i], path + "[" + std::to_string(i) + "]");
    }

    void fail(const std::string& path, const std::string& problem) {
        problems.push_back((path.empty() ? "top level" : path) + ": " + problem);
    }

    const Json& root_;
};

}  // namespace

std::vector<std::string> schemaViolations(const Json& schema, const Json& document) {
    // The schema is checked first, so a faulty schema throws before any document problem is
    // gathered; it also serves as the root for $ref.
    checkSchema(schema, schema, "");
    Validator validator(schema);
    validator.check(schema, document, "");
    return validator.problems;
}

}  // namespace vestaro
