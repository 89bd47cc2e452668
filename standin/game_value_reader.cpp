/*
 * Provides the typed reads and error messages for game.json values. memberPath and elementPath
 * build a value's path, and describeJson names what was found. Each GameValueReader check either
 * returns the value or calls fail, which throws GameDataError with the file, path, problem and
 * remedy. The reader keeps no state but the file name, so its checks can be called in any order,
 * and the first failing check ends the read by throwing.
 */
#include "game_value_reader.h"

#include "game_data.h"

namespace vestaro::standin {
namespace {

// Gives the remedy both for a value of the wrong type and for one out of range: rangeText(0, 99)
// yields "an integer from 0 to 99".
std::string rangeText(std::int64_t min, std::int64_t max) {
    return "an integer from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

const Json* findMember(const Json& object, std::string_view name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// An empty path stands for the top level, so memberPath("", "party") is "party" and
// memberPath("party[0]", "name") is "party[0].name".
std::string memberPath(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string elementPath(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string describeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "the number " + value.dump();
        // Signed and unsigned integers, and any remaining type, land here without their value.
        default: return "an integer";
    }
}

void GameValueReader::fail(const std::string& path, const std::string& problem,
                           const std::string& remedy) const {
    throw GameDataError(file_ + ": " + path + ": " + problem + "; " + remedy);
}

void GameValueReader::failUnknown(const std::string& path, std::span<const std::string_view> allowed) const {
    std::string list;
    for (std::string_view name : allowed) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    fail(path, "unknown member", "the members allowed here are " + list);
}

void GameValueReader::requireOnly(const Json& object, const std::string& path,
                                  std::initializer_list<std::string_view> allowed) const {
    // An initializer_list's elements are contiguous and live until the caller's full expression
    // ends, so the span stays valid for the whole call.
    requireOnly(object, path, std::span(allowed.begin(), allowed.size()));
}

void GameValueReader::requireOnly(const Json& object, const std::string& path,
                                  std::span<const std::string_view> allowed) const {
    // Stops at the first unknown key in iteration order, which for nlohmann::json's default map is
    // sorted by key, so only that one key is reported.
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || key == name;
        if (!known) failUnknown(memberPath(path, key), allowed);
    }
}

void GameValueReader::requireObject(const Json& value, const std::string& path,
                                    const std::string& what) const {
    if (!value.is_object())
        fail(path, "expected an object, found " + describeJson(value), "write it as " + what);
}

const Json& GameValueReader::requireArray(const Json& value, const std::string& path) const {
    if (!value.is_array())
        fail(path, "expected an array, found " + describeJson(value), "write it as [ ... ]");
    return value;
}

std::int64_t GameValueReader::integer(const Json& value, const std::string& path, std::int64_t min,
                                      std::int64_t max) const {
    if (!value.is_number_integer())
        fail(path, "expected an integer, found " + describeJson(value), "use " + rangeText(min, max));
    // Checked before get<std::int64_t>, because an unsigned value above INT64_MAX would convert to
    // a negative number (18446744073709551615 becomes -1) and could pass a range whose min is
    // below zero.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        fail(path, value.dump() + " is out of range", "use " + rangeText(min, max));
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max)
        fail(path, std::to_string(number) + " is out of range", "use " + rangeText(min, max));
    return number;
}

std::string GameValueReader::text(const Json& value, const std::string& path) const {
    if (!value.is_string())
        fail(path, "expected a string, found " + describeJson(value), "write it in double quotes");
    return value.get<std::string>();
}

void GameValueReader::optionalText(const Json& object, const std::string& path, std::string_view name,
                                   std::string& into) const {
    // A missing member leaves the caller's default in `into`, while a present member that is not a
    // string fails under its full path.
    if (const Json* value = findMember(object, name)) into = text(*value, memberPath(path, name));
}

const Json& GameValueReader::required(const Json& object, const std::string& path,
                                      std::string_view name, const std::string& what) const {
    const Json* value = findMember(object, name);
    // The path names the missing member itself, such as "party[0].equipment", not the object that
    // should hold it.
    if (value == nullptr) fail(memberPath(path, name), "missing", "add it: " + what);
    return *value;
}

}  // namespace vestaro::standin
