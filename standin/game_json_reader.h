// The second reading of game.json, within GameReadLimits. Each entry of a list (an item, a
// battler set, a hero, a party position) is built as a small document and handed to the validator,
// so that reading holds the game and one entry, whatever the file holds. A limit reached stops
// reading at once, and so does a member given twice.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game_data.h"
#include "game_validator.h"
#include "game_value_reader.h"
#include "top_member.h"

namespace vestaro::standin {

class GameJsonReader final : public nlohmann::json_sax<Json> {
public:
    // `counts`: the entries of each list, from the first reading.
    GameJsonReader(std::string file, const GameReadLimits& limits, const PerTopMember& counts)
        : file_(file), validator_(std::move(file)), limits_(limits), counts_(counts) {}

    bool null() override { return scalar(beginValue(), nullptr); }
    bool boolean(bool value) override { return scalar(beginValue(), value); }
    bool number_integer(number_integer_t value) override { return scalar(beginValue(), value); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(beginValue(), value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return scalar(beginValue(), value);
    }
    bool string(string_t& value) override;
    bool binary(binary_t& /*value*/) override { return scalar(beginValue(), nullptr); }  // not in JSON text
    bool start_object(std::size_t /*size*/) override { return open(Json::object()); }
    bool key(string_t& name) override;
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*size*/) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    // Keeps the byte position and text of the first syntax error. The library's own parser
    // reports a syntax error with its position but a number too large for any number type
    // ("1e999") without one; through here both have a position.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const Json::exception& error) override;

    // The game read, once the whole file is; throws the first error of its values.
    GameData finish() { return validator_.finish(); }

    std::size_t errorByte = 0;  // 1-based; for a number, somewhere within it
    std::string errorText;
    bool syntaxError = false;
    bool numberToken = false;
    std::optional<std::string> limitError;  // a limit reached or a member given twice

private:
    // Where a value stands: inside a part of the file that is not read (an unknown member, a
    // member of the wrong type), the top-level value, a value of the top level's object, an entry
    // of a list, or a value inside an entry.
    enum class Role { skipped, root, topMember, entry, inEntry };

    struct Frame {
        bool array = false;
        std::size_t values = 0;  // values begun in it; in an array, the last one's index + 1
        std::string key;         // in an object, the member being read
    };

    static constexpr std::size_t notSkipping = std::numeric_limits<std::size_t>::max();

    Role beginValue();
    bool scalar(Role role, Json value);
    bool open(Json container);
    bool close();
    bool skip();
    bool takeEntry(Json value);
    bool countEntryValue();
    Json& place(Json value);
    bool limit(const std::string& where, const std::string& problem, const std::string& remedy);
    std::string path() const;
    std::string entryPath() const;

    std::string file_;
    GameValidator validator_;
    const GameReadLimits& limits_;
    const PerTopMember& counts_;

    std::vector<Frame> frames_;  // the open arrays and objects, outermost first
    std::size_t skipFrom_ = notSkipping;  // values this deep in frames_ are not read
    Json entry_;                          // the entry being built
    std::vector<Json*> entryOpen_;        // its open arrays and objects, innermost last
    std::size_t entryValues_ = 0;
    std::array<bool, topMemberCount> seen_{};  // the top-level members given so far
};

}  // namespace vestaro::standin
