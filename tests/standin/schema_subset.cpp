/*
 * Checks a JSON document against a schema restricted to a fixed list of keywords, and returns
 * every violation found rather than stopping at the first. A Validator walks schema and value
 * together. check applies the keywords of one schema node, then descends into object members and
 * array items under a dotted or indexed path. It resolves $ref against the $defs of the root
 * schema the Validator was built with. Each anyOf alternative is tried in a separate Validator
 * that shares that root, so only a one-line summary reaches the caller's list.
 */
#include "schema_subset.h"

#include <set>

namespace vestaro::standin {
namespace {

using Json = nlohmann::json;

class Validator {
public:
    explicit Validator(const Json& root) : root_(root) {}

    void check(const Json& schema, const Json& value, const std::string& path) {
        static const std::set<std::string> known = {
            "$schema", "title", "description", "$defs", "type", "const", "properties",
            "additionalProperties", "required", "items", "maxItems", "minimum", "maximum",
            "anyOf", "$ref"};
        // Every unknown keyword is reported, and checking still goes on with the known ones.
        for (const auto& [keyword, ignored] : schema.items())
            if (known.count(keyword) == 0) fail(path, "the schema uses \"" + keyword + "\", unknown here");

        // After $ref is followed, the node's other keywords still apply, so a $ref beside type or
        // required adds both sets of rules.
        if (const auto ref = schema.find("$ref"); ref != schema.end()) {
            const std::string target = ref->get<std::string>();
            const std::string prefix = "#/$defs/";
            // Only local references of the form #/$defs/NAME resolve. Any other form, or a NAME
            // missing from $defs, becomes a problem, and the reference is not followed.
            if (target.rfind(prefix, 0) != 0 || !root_["$defs"].contains(target.substr(prefix.size())))
                fail(path, "the schema's $ref " + target + " leads nowhere");
            else
                check(root_["$defs"][target.substr(prefix.size())], value, path);
        }
        // A wrong type returns at once. The value gets one problem, and no const, bound, member or
        // item checks run against the wrong kind of value.
        if (const auto type = schema.find("type"); type != schema.end() && !hasType(value, *type)) {
            fail(path, "expected " + type->get<std::string>() + ", found " + value.dump());
            return;
        }
        if (const auto constant = schema.find("const"); constant != schema.end() && value != *constant)
            fail(path, "expected " + constant->dump() + ", found " + value.dump());
        // Bounds compared as doubles: exact for the 32-bit bounds the schema uses, and no integer
        // type of the library wraps a 64-bit unsigned value around.
        if (const auto min = schema.find("minimum");
            min != schema.end() && value.is_number() && value.get<double>() < min->get<double>())
            fail(path, value.dump() + " is below " + min->dump());
        if (const auto max = schema.find("maximum");
            max != schema.end() && value.is_number() && value.get<double>() > max->get<double>())
            fail(path, value.dump() + " is above " + max->dump());
        // Every alternative runs, even after one has matched. The trial Validators' problems are
        // dropped, so a value that matches no form gets one line instead of the reasons from each
        // form.
        if (const auto anyOf = schema.find("anyOf"); anyOf != schema.end()) {
            bool matched = false;
            for (const Json& alternative : *anyOf) {
                Validator trial(root_);
                trial.check(alternative, value, path);
                matched = matched || trial.problems.empty();
            }
            if (!matched) fail(path, "matches none of the forms allowed here");
        }
        // Members and items are checked whenever the value is an object or array, whether or not
        // the schema names a type.
        if (value.is_object()) checkObject(schema, value, path);
        if (value.is_array()) checkArray(schema, value, path);
    }

    std::vector<std::string> problems;

private:
    // Only these five names are known; any other name, such as number or boolean, matches no
    // value. "integer" goes by how the number was parsed: 3 passes, while 3.0 and 3e0 do not.
    static bool hasType(const Json& value, const Json& type) {
        const std::string name = type.get<std::string>();
        if (name == "object") return value.is_object();
        if (name == "array") return value.is_array();
        if (name == "string") return value.is_string();
        if (name == "integer") return value.is_number_integer();
        if (name == "null") return value.is_null();
        return false;
    }

    void checkObject(const Json& schema, const Json& value, const std::string& path) {
        const Json properties = schema.value("properties", Json::object());
        for (const auto& [name, member] : value.items()) {
            const std::string memberPath = path.empty() ? name : path + "." + name;
            if (properties.contains(name))
                check(properties[name], member, memberPath);
            else if (schema.value("additionalProperties", true) == false)
                fail(memberPath, "not allowed here");
        }
        // A missing required member is reported at the object's own path, e.g. "top level: lacks
        // name" for the document root.
        for (const Json& name : schema.value("required", Json::array()))
            if (!value.contains(name.get<std::string>()))
                fail(path, "lacks " + name.get<std::string>());
    }

    void checkArray(const Json& schema, const Json& value, const std::string& path) {
        if (const auto max = schema.find("maxItems"); max != schema.end() && value.size() > max->get<std::size_t>())
            fail(path, std::to_string(value.size()) + " items, more than " + max->dump());
        // Each element is checked against the one items schema, under a path such as list[2].
        if (const auto items = schema.find("items"); items != schema.end())
            for (std::size_t i = 0; i < value.size(); ++i)
                check(*items, value[i], path + "[" + std::to_string(i) + "]");
    }

    // An empty path only occurs for the document root, which is shown as "top level".
    void fail(const std::string& path, const std::string& problem) {
        problems.push_back((path.empty() ? "top level" : path) + ": " + problem);
    }

    // This is held by reference, so the schema passed to schemaViolations must outlive the
    // Validator and its anyOf trials.
    const Json& root_;
};

}  // namespace

std::vector<std::string> schemaViolations(const Json& schema, const Json& document) {
    Validator validator(schema);
    validator.check(schema, document, "");
    return validator.problems;
}

}  // namespace vestaro::standin
