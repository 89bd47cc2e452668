// The game folder's database and party, as read from its `game.json`.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vestaro/host_binding.h"

namespace vestaro::standin {

inline constexpr std::string_view gameFileName = "game.json";
// The layout of game.json this reader knows; a file without "version" is taken to be of it.
inline constexpr std::int32_t gameFileVersion = 1;
inline constexpr std::size_t maxPartySize = VESTARO_PARTY_SIZE;
// A game file longer than this is refused unread: 200,000 heroes take about 9 MB.
inline constexpr std::uintmax_t maxGameFileBytes = std::uintmax_t{32} << 20;
inline constexpr std::size_t maxPosesPerBattlerSet = VESTARO_POSE_COUNT;

// What reading game.json may take, so that any file within maxGameFileBytes is read, or refused
// with its cause, within the tool's time and memory. A test or fuzz target may read with smaller
// limits, to reach them with small files.
struct GameReadLimits {
    std::size_t depth = 32;          // arrays and objects nested (a pose object is the fifth level)
    std::size_t textBytes = 4096;    // a name, a sheet, a member's name
    std::size_t entryValues = 1024;  // values in one entry of a list (a battler set of 32 poses: 130)
    // Memory for the tables read: entries, their texts and their index by id. A hero takes about
    // 100 bytes, a battler set of 32 poses about 1.5 KB, and each pose holds its sheet's name.
    std::size_t tableBytes = std::size_t{128} << 20;
};

struct PoseEntry {
    std::string sheet;  // empty: the pose has no sheet
    std::int32_t row = 0;
    std::uint8_t kind = 0;  // non-zero: not a sheet strip
};

struct BattlerSetEntry {
    std::int32_t id = 0;
    std::string name;
    std::string sheet;
    std::vector<PoseEntry> poses;
};

// An item as game.json names it, for the tool's listings; the host only knows the item count.
struct ItemEntry {
    std::int32_t id = 0;
    std::string name;
    std::string slot;  // a slot keyword as the rule file writes it, or empty: not said
};

struct HeroEntry {
    std::int32_t id = 0;
    std::string name;
    std::int32_t battlerSet = 0;
};

// The items a party member wears, under the host record's member names, so that the slot table
// (equipSlots<Equipment>) reads and names them.
struct Equipment {
    std::int16_t weapon = 0;
    std::int16_t shield = 0;
    std::int16_t armor = 0;
    std::int16_t helmet = 0;
    std::int16_t accessory = 0;
};

struct PartyEntry {
    std::int32_t hero = 0;
    std::int32_t battlerSetOverride = 0;
    Equipment equipment;
};

struct GameData {
    // The two table counts. Either may be missing from the file; it is then the largest id
    // present (items: listed or worn by the party; battler sets: listed), and the flag says so.
    std::int32_t itemCount = 0;
    bool itemCountGiven = false;
    std::optional<std::vector<ItemEntry>> items;  // none: game.json lists no items
    std::vector<BattlerSetEntry> battlerSets;
    std::int32_t battlerSetCount = 0;
    bool battlerSetCountGiven = false;
    std::vector<HeroEntry> heroes;
    std::array<std::optional<PartyEntry>, maxPartySize> party;  // empty: no one at that position

    // By id: through the index when it is built over the lists as they are, else by a search.
    const BattlerSetEntry* findBattlerSet(std::int32_t id) const;
    const HeroEntry* findHero(std::int32_t id) const;

    // Builds the index of both lists by id; parseGameData does. Code that changes the lists
    // afterwards builds it again (a list whose length changed is searched until then).
    void buildIndex();

    // Position in the list by id. A game may have hundreds of thousands of heroes, and the tool
    // looks each one up several times.
    std::unordered_map<std::int32_t, std::size_t> battlerSetIndex;
    std::unordered_map<std::int32_t, std::size_t> heroIndex;
};

// A game file that cannot be used. The message names the file, the member's path or the line and
// column, what is wrong and what to do.
class GameDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the text of a game file; `file` is the name used in messages. A member given twice in one
// object is refused: JSON readers differ on which of the two counts, so the file would not say what
// the game holds.
GameData parseGameData(std::string_view text, const std::filesystem::path& file,
                       const GameReadLimits& limits = {});

// Reads a game file from disk.
GameData loadGameData(const std::filesystem::path& file);

}  // namespace vestaro::standin
