// Typed reads of game.json's values. Each read knows the file's name and the path of the member it
// reads, so that every error names both, says what is wrong and what to write instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace vestaro::standin {

using Json = nlohmann::json;

// The member's value, or null when the object lacks it.
const Json* findMember(const Json& object, std::string_view name);

// Paths as messages write them: "party[0].equipment.weapon".
std::string memberPath(const std::string& path, std::string_view name);
std::string elementPath(std::string_view path, std::size_t index);

// The value's kind as a message tells it: "an array", "the number 1.5", "null".
std::string describeJson(const Json& value);

class GameValueReader {
public:
    explicit GameValueReader(std::string file) : file_(std::move(file)) {}

    // Throws GameDataError: "<file>: <path>: <problem>; <remedy>".
    [[noreturn]] void fail(const std::string& path, const std::string& problem,
                           const std::string& remedy) const;
    [[noreturn]] void failUnknown(const std::string& path, std::span<const std::string_view> allowed) const;

    // Refuses members other than the allowed ones.
    void requireOnly(const Json& object, const std::string& path,
                     std::initializer_list<std::string_view> allowed) const;
    void requireOnly(const Json& object, const std::string& path,
                     std::span<const std::string_view> allowed) const;

    // `what`: the object as it should be written, told when the value is no object.
    void requireObject(const Json& value, const std::string& path, const std::string& what) const;
    const Json& requireArray(const Json& value, const std::string& path) const;
    std::int64_t integer(const Json& value, const std::string& path, std::int64_t min,
                         std::int64_t max) const;
    std::string text(const Json& value, const std::string& path) const;
    // Reads the object's member `name` into `into` when the object has it; else leaves `into` be.
    void optionalText(const Json& object, const std::string& path, std::string_view name,
                      std::string& into) const;

    // `what`: the member's meaning, told when it is missing.
    const Json& required(const Json& object, const std::string& path, std::string_view name,
                         const std::string& what) const;

    const std::string& file() const { return file_; }

private:
    std::string file_;
};

}  // namespace vestaro::standin
