/*
 * Checks a JSON document against a schema that may use only a fixed set of keywords, collecting
 * every violation as a "path: what" string instead of stopping at the first. Validator keeps the
 * root schema so that a "$ref" to "#/$defs/name" resolves from any depth. `check` walks the schema
 * and the value together, recursing into properties, array items, oneOf options and refs, and
 * extends the path from "$" with ".name" and "[i]". `checkSchema` loads docs/check.schema.json
 * once, and `expectSchemaValidOutput` applies it to the output of runs of `check --json`.
 */
#include "json_schema.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

namespace vestaro::tool {
namespace {

using nlohmann::json;

// Any other keyword in a schema node that is visited throws, instead of being ignored. "$defs" is
// listed so that the root schema passes; a definition is only checked when a "$ref" reaches it.
const std::set<std::string> knownKeywords = {
    "$schema", "title", "description", "$defs", "type", "const", "enum", "pattern", "minimum",
    "maximum", "required", "properties", "additionalProperties", "items", "oneOf", "$ref"};

// "integer" holds only for numbers stored as integers, so 2.0 parsed from text fails it while
// "number" accepts both. A type name outside this list throws instead of failing the value.
bool hasType(const json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    throw std::invalid_argument("unknown type " + type);
}

class Validator {
public:
    // `root_` is a reference, so the schema must outlive the Validator. schemaViolations keeps it
    // alive for the whole walk.
    explicit Validator(const json& root) : root_(root) {}

    void check(const json& schema, const json& value, const std::string& path,
               std::vector<std::string>& out) const {
        // This runs before any other check, so an unsupported keyword throws even when the value
        // would pass.
        for (const auto& [keyword, _] : schema.items())
            if (knownKeywords.count(keyword) == 0)
                throw std::invalid_argument("schema keyword " + keyword + " is not supported");
        // Only the "#/$defs/name" form is taken, and the name after the prefix is looked up as it
        // stands, where `at` throws if it is missing. Other keywords beside "$ref" in the same
        // node still apply after it.
        if (const auto ref = schema.find("$ref"); ref != schema.end()) {
            const std::string target = ref->get<std::string>();
            const std::string prefix = "#/$defs/";
            if (target.rfind(prefix, 0) != 0) throw std::invalid_argument("unsupported $ref " + target);
            check(root_.at("$defs").at(target.substr(prefix.size())), value, path, out);
        }
        // "type" may be one name or an array of names, and any match is enough. On a mismatch the
        // method returns at once: {"type":"integer"} on "3" gives just `$.x: expected type
        // "integer", found "3"`, with no further messages for that value.
        if (const auto type = schema.find("type"); type != schema.end()) {
            bool matches = false;
            if (type->is_array()) {
                for (const json& t : *type) matches = matches || hasType(value, t.get<std::string>());
            } else {
                matches = hasType(value, type->get<std::string>());
            }
            if (!matches) {
                out.push_back(path + ": expected type " + type->dump() + ", found " + value.dump());
                return;
            }
        }
        if (const auto constant = schema.find("const"); constant != schema.end() && value != *constant)
            out.push_back(path + ": expected " + constant->dump() + ", found " + value.dump());
        if (const auto values = schema.find("enum"); values != schema.end() &&
            std::find(values->begin(), values->end(), value) == values->end())
            out.push_back(path + ": " + value.dump() + " is not one of " + values->dump());
        // regex_search is unanchored, so a pattern matches anywhere in the string unless it has ^
        // or $. Values that are not strings skip the pattern, and the regex is compiled again on
        // each call.
        if (const auto pattern = schema.find("pattern"); pattern != schema.end() && value.is_string() &&
            !std::regex_search(value.get<std::string>(), std::regex(pattern->get<std::string>())))
            out.push_back(path + ": " + value.dump() + " does not match " + pattern->dump());
        // Bounds are compared as doubles and are inclusive, so a value equal to "minimum" passes.
        if (value.is_number()) {
            if (const auto minimum = schema.find("minimum");
                minimum != schema.end() && value.get<double>() < minimum->get<double>())
                out.push_back(path + ": " + value.dump() + " is below " + minimum->dump());
            if (const auto maximum = schema.find("maximum");
                maximum != schema.end() && value.get<double>() > maximum->get<double>())
                out.push_back(path + ": " + value.dump() + " is above " + maximum->dump());
        }
        // Every object goes through checkObject, even when its schema has no object keywords, so
        // "required" and "additionalProperties" are never skipped.
        if (value.is_object()) checkObject(schema, value, path, out);
        if (const auto items = schema.find("items"); items != schema.end() && value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i)
                check(*items, value[i], path + "[" + std::to_string(i) + "]", out);
        // Each option writes into its own list, so an option's messages never reach `out`; only
        // the count of options that pass counts. A value that fits two options gives "matches 2 of
        // the oneOf choices".
        if (const auto oneOf = schema.find("oneOf"); oneOf != schema.end()) {
            std::size_t matching = 0;
            for (const json& option : *oneOf) {
                std::vector<std::string> problems;
                check(option, value, path, problems);
                matching += problems.empty();
            }
            if (matching != 1)
                out.push_back(path + ": " + value.dump() + " matches " + std::to_string(matching) +
                              " of the oneOf choices, not exactly one");
        }
    }

private:
    void checkObject(const json& schema, const json& value, const std::string& path,
                     std::vector<std::string>& out) const {
        // Each missing name gives its own message. Names that are present are checked through
        // "properties" below.
        if (const auto required = schema.find("required"); required != schema.end())
            for (const json& name : *required)
                if (!value.contains(name.get<std::string>()))
                    out.push_back(path + ": missing member " + name.get<std::string>());
        const auto properties = schema.find("properties");
        const auto additional = schema.find("additionalProperties");
        // A member that "properties" does not describe is checked against nothing. Only a literal
        // false in "additionalProperties" reports it; any other value lets it pass.
        for (const auto& [name, member] : value.items()) {
            const bool described = properties != schema.end() && properties->contains(name);
            if (described) check(properties->at(name), member, path + "." + name, out);
            else if (additional != schema.end() && *additional == false)
                out.push_back(path + ": member " + name + " is not allowed");
        }
    }

    const json& root_;
};

}  // namespace

// The walk starts at the path "$", and the same schema is both the root for "$ref" and the first
// node checked.
std::vector<std::string> schemaViolations(const json& schema, const json& document) {
    std::vector<std::string> problems;
    Validator(schema).check(schema, document, "$", problems);
    return problems;
}

// A function-local static, so the file is parsed on the first call only. If the file cannot be
// opened, json::parse gets empty input and throws.
const json& checkSchema() {
    static const json schema = [] {
        std::ifstream in(std::string(VESTARO_SOURCE_DIR) + "/docs/check.schema.json");
        return json::parse(in);
    }();
    return schema;
}

}  // namespace vestaro::tool

namespace vestaro::tool {

// The test is skipped unless both "check" and "--json" appear among the arguments and the exit
// status is 0 or 1. Any other status is the tool failing, which has its own tests.
void expectSchemaValidOutput(const std::vector<std::string>& arguments, int exitStatus,
                             const std::string& output) {
    const auto has = [&](const char* word) {
        return std::find(arguments.begin(), arguments.end(), word) != arguments.end();
    };
    if (!has("check") || !has("--json") || (exitStatus != 0 && exitStatus != 1)) return;
    // With exceptions turned off, text that is not JSON gives a discarded value, so the test fails
    // with the output shown instead of an exception.
    const json document = json::parse(output, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << "vestaro check --json printed no JSON document:\n" << output;
    // Each violation is its own non-fatal failure, so one run reports all of them.
    for (const std::string& problem : schemaViolations(checkSchema(), document))
        ADD_FAILURE() << "docs/check.schema.json: " << problem;
}

}  // namespace vestaro::tool
