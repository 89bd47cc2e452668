// Checks game.json's values and makes the game of them. The reader hands them over member by
// member and entry by entry, as it reads; an error in a member's values is kept and the reading
// goes on, so that a syntax error anywhere in the file is told first, then the values' errors in
// the order of the top-level members.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game_data.h"
#include "game_value_reader.h"
#include "top_member.h"

namespace vestaro::standin {

class GameValidator {
public:
    explicit GameValidator(std::string file) : values_(std::move(file)) {}

    // The file's top-level value, which is not an object.
    void notAnObject(const Json& value);
    // A member of the top level that is none of topMemberNames.
    void unknownMember(const std::string& name);
    // A scalar member of the top level, or one of the wrong type (an empty container stands for
    // an array or object, whose contents are not read).
    void topValue(TopMember member, const Json& value);
    // A list of `count` entries begins: its room is reserved when it fits within `tableBytes`.
    void startList(TopMember member, std::size_t count, std::size_t tableBytes);
    // The entry of the list at `index`.
    void entry(TopMember member, std::size_t index, Json value);

    // The memory the tables read so far take (table_bytes.h).
    std::size_t heldBytes() const { return held_; }

    // The game read, once the whole file is; throws the first error of its values.
    GameData finish();

private:
    void readVersion(const Json& value) const;
    std::int32_t count(const Json& value, const std::string& path) const;
    std::int32_t uniqueId(const Json& object, const std::string& path, const std::string& entry,
                          std::string_view list, std::unordered_map<std::int32_t, std::size_t>& index,
                          std::size_t position) const;
    void readItem(const Json& object, std::size_t i);
    void readBattlerSet(const Json& object, std::size_t i);
    PoseEntry readPose(const Json& value, const std::string& path, const std::string& setSheet) const;
    void readHero(const Json& object, std::size_t i);
    void readParty();
    Equipment readEquipment(const Json& object, const std::string& path) const;
    void completeCounts();

    // Keeps the first error of a top-level member's values.
    template <typename Read>
    void keep(TopMember member, Read read) {
        try {
            read();
        } catch (const GameDataError& error) {
            errors_[indexOf(member)] = error.what();
        }
    }

    GameValueReader values_;
    GameData game_;
    std::unordered_map<std::int32_t, std::size_t> itemIndex_;
    std::vector<Json> partyEntries_;  // the first maxPartySize
    std::size_t partyCount_ = 0;      // how many the file lists
    std::size_t held_ = 0;
    std::size_t itemsCapacity_ = 0;
    std::size_t setsCapacity_ = 0;
    std::size_t heroesCapacity_ = 0;

    std::optional<std::string> topLevelError_;
    std::optional<std::string> firstUnknown_;  // the first unknown top-level member, by name
    std::array<std::optional<std::string>, topMemberCount> errors_;
};

}  // namespace vestaro::standin
