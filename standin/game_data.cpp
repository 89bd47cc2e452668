#include "game_data.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_bytes.h"
#include "rules/equip_slot.h"

namespace vestaro::standin {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t int16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t int16Max = std::numeric_limits<std::int16_t>::max();

std::string describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "the number " + value.dump();
        default: return "an integer";
    }
}

std::string rangeText(std::int64_t min, std::int64_t max) {
    return "an integer from " + std::to_string(min) + " to " + std::to_string(max);
}

// Reads the values of one game file into the game's structures, knowing the file's name and the
// path of the member being read, so that every error can name both.
class GameReader {
public:
    explicit GameReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& path, const std::string& problem,
                           const std::string& remedy) const {
        throw GameDataError(file_ + ": " + path + ": " + problem + "; " + remedy);
    }

    // Refuses members other than the allowed ones.
    void requireOnly(const Json& object, const std::string& path,
                     std::initializer_list<std::string_view> allowed) const {
        requireOnly(object, path, std::span(allowed.begin(), allowed.size()));
    }

    void requireOnly(const Json& object, const std::string& path,
                     std::span<const std::string_view> allowed) const {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (std::string_view name : allowed) known = known || key == name;
            if (!known) failUnknown(member(path, key), allowed);
        }
    }

    template <typename Names>
    [[noreturn]] void failUnknown(const std::string& path, const Names& allowed) const {
        std::string list;
        for (std::string_view name : allowed) {
            if (!list.empty()) list += ", ";
            list += name;
        }
        fail(path, "unknown member", "the members allowed here are " + list);
    }

    void requireObject(const Json& value, const std::string& path, const std::string& what) const {
        if (!value.is_object())
            fail(path, "expected an object, found " + describe(value), "write it as " + what);
    }

    const Json& requireArray(const Json& value, const std::string& path) const {
        if (!value.is_array())
            fail(path, "expected an array, found " + describe(value), "write it as [ ... ]");
        return value;
    }

    std::int64_t integer(const Json& value, const std::string& path, std::int64_t min,
                         std::int64_t max) const {
        if (!value.is_number_integer())
            fail(path, "expected an integer, found " + describe(value), "use " + rangeText(min, max));
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            fail(path, value.dump() + " is out of range", "use " + rangeText(min, max));
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max)
            fail(path, std::to_string(number) + " is out of range", "use " + rangeText(min, max));
        return number;
    }

    std::string text(const Json& value, const std::string& path) const {
        if (!value.is_string())
            fail(path, "expected a string, found " + describe(value), "write it in double quotes");
        return value.get<std::string>();
    }

    // The member's value, or null when the object lacks it.
    static const Json* find(const Json& object, std::string_view name) {
        const auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }

    const Json& required(const Json& object, const std::string& path, std::string_view name,
                         const std::string& what) const {
        const Json* value = find(object, name);
        if (value == nullptr) fail(member(path, name), "missing", "add it: " + what);
        return *value;
    }

    static std::string member(const std::string& path, std::string_view name) {
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }
    static std::string element(std::string_view path, std::size_t index) {
        return std::string(path) + "[" + std::to_string(index) + "]";
    }

    // An entry's id: 1 or more, and not used by an earlier entry of its list (`index`: id ->
    // position in the list, which gains this entry at `position`).
    std::int32_t uniqueId(const Json& object, const std::string& path, const std::string& entry,
                          std::string_view list, std::unordered_map<std::int32_t, std::size_t>& index,
                          std::size_t position) const {
        const auto id = static_cast<std::int32_t>(integer(
            required(object, path, "id", "the " + entry + "'s id, 1 or more"), member(path, "id"), 1,
            int32Max));
        if (const auto [it, fresh] = index.emplace(id, position); !fresh)
            fail(member(path, "id"), "id " + std::to_string(id) + " is already used by " +
                                         element(list, it->second),
                 "give each " + entry + " its own id");
        return id;
    }

    void readVersion(const Json& value) const {
        const std::int64_t version = integer(value, "version", 1, int32Max);
        if (version != gameFileVersion)
            fail("version", "version " + std::to_string(version) +
                                " is newer than this tool reads (" + std::to_string(gameFileVersion) + ")",
                 "use a newer vestaro tool, or write " + std::to_string(gameFileVersion) +
                     " if the file follows that layout");
    }

    std::int32_t count(const Json& value, const std::string& path) const {
        return static_cast<std::int32_t>(integer(value, path, 0, int32Max));
    }

    void readBattlerSet(const Json& object, std::size_t i, GameData& game) const {
        const std::string path = element("battlerSets", i);
        requireObject(object, path, R"({"id": 1, "sheet": "...", "poses": [...]})");
        requireOnly(object, path, {"id", "name", "sheet", "poses"});

        BattlerSetEntry set;
        set.id = uniqueId(object, path, "battler set", "battlerSets", game.battlerSetIndex,
                          game.battlerSets.size());
        if (const Json* value = find(object, "name")) set.name = text(*value, member(path, "name"));
        if (const Json* value = find(object, "sheet")) set.sheet = text(*value, member(path, "sheet"));

        const std::string posesPath = member(path, "poses");
        const Json& poses = requireArray(
            required(object, path, "poses", "an array of up to 32 poses"), posesPath);
        if (poses.size() > maxPosesPerBattlerSet)
            fail(posesPath, std::to_string(poses.size()) + " poses",
                 "a battler set has at most 32 poses, so remove the extra ones");
        set.poses.reserve(poses.size());
        for (std::size_t p = 0; p < poses.size(); ++p)
            set.poses.push_back(readPose(poses[p], element(posesPath, p), set.sheet));
        game.battlerSets.push_back(std::move(set));
    }

    PoseEntry readPose(const Json& value, const std::string& path, const std::string& setSheet) const {
        PoseEntry pose;
        pose.sheet = setSheet;
        if (value.is_number_integer()) {
            pose.row = static_cast<std::int32_t>(integer(value, path, int32Min, int32Max));
            return pose;
        }
        if (!value.is_object())
            fail(path, "expected an integer or an object, found " + describe(value),
                 R"(write a row number of the set's sheet, or {"sheet": "...", "row": 0, "kind": 0})");
        requireOnly(value, path, {"sheet", "row", "kind"});
        if (const Json* sheet = find(value, "sheet")) pose.sheet = text(*sheet, member(path, "sheet"));
        if (const Json* row = find(value, "row"))
            pose.row = static_cast<std::int32_t>(integer(*row, member(path, "row"), int32Min, int32Max));
        if (const Json* kind = find(value, "kind"))
            pose.kind = static_cast<std::uint8_t>(integer(*kind, member(path, "kind"), 0, 255));
        return pose;
    }

    void readItem(const Json& object, std::size_t i, std::vector<ItemEntry>& items,
                  std::unordered_map<std::int32_t, std::size_t>& index) const {
        const std::string path = element("items", i);
        requireObject(object, path, R"({"id": 12, "name": "Iron Helm", "slot": "HELMET"})");
        requireOnly(object, path, {"id", "name", "slot"});

        ItemEntry item;
        item.id = uniqueId(object, path, "item", "items", index, items.size());
        if (const Json* value = find(object, "name")) item.name = text(*value, member(path, "name"));
        if (const Json* value = find(object, "slot")) {
            item.slot = text(*value, member(path, "slot"));
            if (slotFromKeyword(item.slot) == noSlot)
                fail(member(path, "slot"), "\"" + item.slot + "\" is not a slot",
                     "write " + slotKeywordList());
        }
        items.push_back(std::move(item));
    }

    void readHero(const Json& object, std::size_t i, GameData& game) const {
        const std::string path = element("heroes", i);
        requireObject(object, path, R"({"id": 1, "name": "...", "battlerSet": 1})");
        requireOnly(object, path, {"id", "name", "battlerSet"});

        HeroEntry hero;
        hero.id = uniqueId(object, path, "hero", "heroes", game.heroIndex, game.heroes.size());
        if (const Json* value = find(object, "name")) hero.name = text(*value, member(path, "name"));
        hero.battlerSet = static_cast<std::int32_t>(integer(
            required(object, path, "battlerSet", "the id of the hero's default battler set"),
            member(path, "battlerSet"), int32Min, int32Max));
        game.heroes.push_back(std::move(hero));
    }

    // The party's entries once every hero is read; `count` is how many the file lists, of which
    // only the first maxPartySize are kept.
    void readParty(const std::vector<Json>& entries, std::size_t count, GameData& game) const {
        if (count > maxPartySize)
            fail("party", std::to_string(count) + " entries",
                 "a party has at most 4 positions, so remove the extra entries");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string path = element("party", i);
            const Json& object = entries[i];
            if (object.is_null()) continue;  // an empty position
            requireObject(object, path, R"(null for an empty position, or {"hero": 1, ...})");
            requireOnly(object, path, {"hero", "battlerSetOverride", "equipment"});

            PartyEntry entry;
            const std::string heroPath = member(path, "hero");
            entry.hero = static_cast<std::int32_t>(integer(
                required(object, path, "hero", "the id of one of the heroes"), heroPath, 1, int32Max));
            if (game.findHero(entry.hero) == nullptr)
                fail(heroPath, "no hero has id " + std::to_string(entry.hero),
                     "use the id of one of the heroes listed under heroes");
            if (const Json* value = find(object, "battlerSetOverride"))
                entry.battlerSetOverride = static_cast<std::int32_t>(
                    integer(*value, member(path, "battlerSetOverride"), int32Min, int32Max));
            if (const Json* value = find(object, "equipment"))
                entry.equipment = readEquipment(*value, member(path, "equipment"));
            game.party[i] = entry;
        }
    }

    // A missing count: the largest id present, for either table alike.
    static void completeCounts(GameData& game) {
        if (!game.battlerSetCountGiven)
            for (const BattlerSetEntry& set : game.battlerSets)
                game.battlerSetCount = std::max(game.battlerSetCount, set.id);
        if (!game.itemCountGiven && game.items)
            for (const ItemEntry& item : *game.items)
                game.itemCount = std::max(game.itemCount, item.id);
        if (!game.itemCountGiven)
            for (const std::optional<PartyEntry>& member : game.party)
                if (member)
                    for (std::int16_t item : wornItems(member->equipment))
                        game.itemCount = std::max<std::int32_t>(game.itemCount, item);
    }

    const std::string& file() const { return file_; }

private:
    static std::array<std::int16_t, slotCount> wornItems(const Equipment& equipment) {
        std::array<std::int16_t, slotCount> items{};
        for (std::size_t s = 0; s < slotCount; ++s) items[s] = equipment.*equipSlots<Equipment>[s].item;
        return items;
    }

    Equipment readEquipment(const Json& object, const std::string& path) const {
        std::array<std::string_view, slotCount> names{};
        std::string example;
        for (std::size_t s = 0; s < slotCount; ++s) {
            names[s] = equipSlots<Equipment>[s].name;
            example += (s == 0 ? "{\"" : ", \"") + std::string(names[s]) + "\": 0";
        }
        requireObject(object, path, example + "}");
        requireOnly(object, path, names);
        Equipment equipment;
        for (const EquipSlotRow<Equipment>& slot : equipSlots<Equipment>)
            if (const Json* value = find(object, slot.name))
                equipment.*slot.item =
                    static_cast<std::int16_t>(integer(*value, member(path, slot.name), int16Min, int16Max));
        return equipment;
    }

    std::string file_;
};

// Line and column (both from 1) of the character at a 1-based byte index.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t byteIndex) {
    const std::size_t end = std::min(byteIndex == 0 ? 0 : byteIndex - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, end - lineStart + 1};
}

// The parser's own description of an error, without its "[json.exception...] " tag and its own
// statement of the position.
std::string parserProblem(const std::string& what) {
    std::string problem = what;
    if (problem.starts_with("[json.exception.")) {
        const std::size_t tagEnd = problem.find("] ");
        if (tagEnd != std::string::npos) problem.erase(0, tagEnd + 2);
    }
    if (problem.starts_with("parse error")) {
        const std::size_t at = problem.find(": ");
        if (at != std::string::npos) problem.erase(0, at + 2);
    }
    return problem;
}

// The members of the top level, in the order their errors are told: the file's version first,
// the party last (it names heroes).
enum class TopMember { version, itemCount, items, battlerSets, battlerSetCount, heroes, party, unknown };
constexpr std::string_view topMemberNames[] = {"version",         "itemCount", "items", "battlerSets",
                                               "battlerSetCount", "heroes",    "party"};
constexpr std::size_t topMemberCount = std::size(topMemberNames);
using PerTopMember = std::array<std::size_t, topMemberCount>;

TopMember topMember(std::string_view name) {
    for (std::size_t i = 0; i < topMemberCount; ++i)
        if (topMemberNames[i] == name) return static_cast<TopMember>(i);
    return TopMember::unknown;
}

std::size_t at(TopMember member) { return static_cast<std::size_t>(member); }

bool isList(TopMember member) {
    return member == TopMember::items || member == TopMember::battlerSets ||
           member == TopMember::heroes || member == TopMember::party;
}

// Memory an entry holds beyond its own place in its list: texts longer than a string keeps inside
// itself, a battler set's poses, and the entry's place in the index by id (an estimate of a hash
// node and its bucket).
constexpr std::size_t indexEntryBytes = 48;
std::size_t heapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}
std::size_t heldBy(const ItemEntry& item) { return heapBytes(item.name) + heapBytes(item.slot) + indexEntryBytes; }
std::size_t heldBy(const HeroEntry& hero) { return heapBytes(hero.name) + indexEntryBytes; }
std::size_t heldBy(const BattlerSetEntry& set) {
    std::size_t bytes = heapBytes(set.name) + heapBytes(set.sheet) + indexEntryBytes +
                        set.poses.capacity() * sizeof(PoseEntry);
    for (const PoseEntry& pose : set.poses) bytes += heapBytes(pose.sheet);
    return bytes;
}

// The first reading: how many entries each list holds, so that the second reserves exactly that
// (a list grown by doubling holds up to three times its entries while it grows). It stops at a
// syntax error or at nesting past the limit, which the second reading then names.
class ListCounter final : public nlohmann::json_sax<Json> {
public:
    explicit ListCounter(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    PerTopMember counts{};

    bool null() override { return value(); }
    bool boolean(bool /*value*/) override { return value(); }
    bool number_integer(number_integer_t /*value*/) override { return value(); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return value(); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return value(); }
    bool string(string_t& /*value*/) override { return value(); }
    bool binary(binary_t& /*value*/) override { return value(); }
    bool start_object(std::size_t /*size*/) override { return open(false); }
    bool key(string_t& name) override {
        if (depth_ == 1) member_ = topMember(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*size*/) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const Json::exception& /*error*/) override {
        return false;
    }

private:
    bool value() {
        if (counting_ && depth_ == 2) ++counts[at(member_)];
        return true;
    }
    bool open(bool array) {
        value();
        if (depth_ == maxDepth_) return false;
        if (++depth_ == 2) counting_ = array && isList(member_);
        return true;
    }
    bool close() {
        if (--depth_ < 2) counting_ = false;
        return true;
    }

    std::size_t maxDepth_;
    std::size_t depth_ = 0;
    TopMember member_ = TopMember::unknown;
    bool counting_ = false;
};

// The second reading, into the game's structures. Each entry of a list (an item, a battler set, a
// hero, a party position) is built as a small document, read and dropped, so that reading holds
// the game and one entry, whatever the file holds. An error in the game's values is kept and
// reading goes on: a syntax error anywhere in the file is told first, then the values' errors in
// the order of the top-level members, as the file's reader always has. A limit reached stops
// reading at once, and so does a member given twice.
class GameJsonReader final : public nlohmann::json_sax<Json> {
public:
    GameJsonReader(GameReader reader, const GameReadLimits& limits, const PerTopMember& counts)
        : reader_(std::move(reader)), limits_(limits), counts_(counts) {}

    bool null() override { return scalar(beginValue(), nullptr); }
    bool boolean(bool value) override { return scalar(beginValue(), value); }
    bool number_integer(number_integer_t value) override { return scalar(beginValue(), value); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(beginValue(), value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return scalar(beginValue(), value);
    }
    bool string(string_t& value) override {
        const Role role = beginValue();
        if (role != Role::skipped && value.size() > limits_.textBytes)
            return limit(path(), "a text of " + std::to_string(value.size()) + " bytes, more than the " +
                                     std::to_string(limits_.textBytes) + " a text in game.json may hold",
                         "shorten it");
        return scalar(role, std::move(value));
    }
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
                     const Json::exception& error) override {
        errorText = error.what();
        syntaxError = error.id >= 100 && error.id < 200;  // the library's parse_error ids
        errorByte = position;
        numberToken = !syntaxError && !lastToken.empty();
        return false;
    }

    // The game read, once the whole file is; throws the first error of its values.
    GameData finish();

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

    Role beginValue() {
        if (!frames_.empty()) ++frames_.back().values;
        if (frames_.size() >= skipFrom_) return Role::skipped;
        if (frames_.empty()) return Role::root;
        if (!entryOpen_.empty()) return Role::inEntry;
        // The only container of the top level that is not skipped is a list.
        return frames_.size() == 1 ? Role::topMember : Role::entry;
    }

    bool scalar(Role role, Json value) {
        switch (role) {
            case Role::skipped: return true;
            case Role::root: return notAnObject(value);
            case Role::topMember: return topValue(value);
            case Role::entry: return takeEntry(std::move(value));
            case Role::inEntry:
                if (!countEntryValue()) return false;
                place(std::move(value));
                return true;
        }
        return true;
    }

    bool open(Json container) {
        const Role role = beginValue();
        if (frames_.size() == limits_.depth)
            return limit(path(), "more than " + std::to_string(limits_.depth) +
                                     " levels of nested arrays and objects, far more than game.json "
                                     "has (a pose is the fifth level)",
                         "remove the extra brackets");
        const bool array = container.is_array();
        const TopMember member = role == Role::topMember ? topMember(frames_[0].key) : TopMember::unknown;
        if (role == Role::inEntry) {
            if (!countEntryValue()) return false;
            entryOpen_.push_back(&place(std::move(container)));
        } else if (role == Role::entry) {
            entry_ = std::move(container);
            entryOpen_.push_back(&entry_);
            entryValues_ = 1;
        }
        frames_.push_back(Frame{array, 0, {}});
        switch (role) {
            case Role::root:
                if (array) notAnObject(container);
                return array ? skip() : true;
            case Role::topMember:
                if (isList(member) && array) return startList(member);
                topValue(container);  // the wrong type, or an unknown member
                return skip();
            default: return true;
        }
    }

    bool close() {
        frames_.pop_back();
        if (skipFrom_ != notSkipping) {
            if (frames_.size() < skipFrom_) skipFrom_ = notSkipping;
            return true;
        }
        if (entryOpen_.empty()) return true;  // a list or the top level ends
        entryOpen_.pop_back();
        return entryOpen_.empty() ? takeEntry(std::move(entry_)) : true;
    }

    bool skip() {
        skipFrom_ = frames_.size();
        return true;
    }

    bool notAnObject(const Json& value) {
        topLevelError_ = "expected an object, found " + describe(value);
        return true;
    }

    // A scalar member of the top level, or one of the wrong type (an empty container stands for
    // an array or object, whose contents are not read).
    bool topValue(const Json& value) {
        const TopMember member = topMember(frames_[0].key);
        if (member == TopMember::unknown) return true;  // told from its name
        keep(member, [&] {
            const std::string name(topMemberNames[at(member)]);
            if (member == TopMember::version) {
                reader_.readVersion(value);
            } else if (member == TopMember::itemCount) {
                game_.itemCount = reader_.count(value, name);
                game_.itemCountGiven = true;
            } else if (member == TopMember::battlerSetCount) {
                game_.battlerSetCount = reader_.count(value, name);
                game_.battlerSetCountGiven = true;
            } else {
                reader_.requireArray(value, name);
            }
        });
        return true;
    }

    bool startList(TopMember member) {
        const std::size_t count = counts_[at(member)];
        const auto reserve = [&](auto& entries, std::unordered_map<std::int32_t, std::size_t>* index) {
            using Entry = typename std::remove_reference_t<decltype(entries)>::value_type;
            if (count > limits_.tableBytes / (sizeof(Entry) + indexEntryBytes)) return;  // refused as it grows
            entries.reserve(count);
            if (index != nullptr) index->reserve(count);
        };
        if (member == TopMember::items) {
            game_.items.emplace();
            reserve(*game_.items, &itemIndex_);
        }
        if (member == TopMember::battlerSets) reserve(game_.battlerSets, &game_.battlerSetIndex);
        if (member == TopMember::heroes) reserve(game_.heroes, &game_.heroIndex);
        return true;
    }

    bool takeEntry(Json value) {
        const TopMember member = topMember(frames_[0].key);
        const std::size_t index = frames_[1].values - 1;
        if (errors_[at(member)]) return true;  // the list is refused already
        if (member == TopMember::party) {
            partyCount_ = index + 1;
            if (partyEntries_.size() < maxPartySize) partyEntries_.push_back(std::move(value));
            return true;
        }
        keep(member, [&] {
            if (member == TopMember::items) {
                reader_.readItem(value, index, *game_.items, itemIndex_);
                held_ += heldBy(game_.items->back()) + growth(*game_.items, itemsCapacity_);
            } else if (member == TopMember::battlerSets) {
                reader_.readBattlerSet(value, index, game_);
                held_ += heldBy(game_.battlerSets.back()) + growth(game_.battlerSets, setsCapacity_);
            } else {
                reader_.readHero(value, index, game_);
                held_ += heldBy(game_.heroes.back()) + growth(game_.heroes, heroesCapacity_);
            }
        });
        if (held_ > limits_.tableBytes)
            return limit(entryPath(), "the game's tables take more than " +
                                          std::to_string(limits_.tableBytes) +
                                          " bytes of memory up to here, more than vestaro reads",
                         "remove the entries the game does not use");
        return true;
    }

    // The bytes a list's storage grew by since it was last counted.
    template <typename Entry>
    static std::size_t growth(const std::vector<Entry>& entries, std::size_t& counted) {
        const std::size_t grown = (entries.capacity() - counted) * sizeof(Entry);
        counted = entries.capacity();
        return grown;
    }

    bool countEntryValue() {
        if (++entryValues_ <= limits_.entryValues) return true;
        return limit(entryPath(), "more than " + std::to_string(limits_.entryValues) +
                                      " values in one entry, far more than any entry of game.json "
                                      "holds (a battler set of 32 poses holds about 130)",
                     "remove what does not belong there");
    }

    // Puts a value into the entry being built.
    Json& place(Json value) {
        Json& parent = *entryOpen_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        Json& member = parent[frames_.back().key];
        member = std::move(value);
        return member;
    }

    // Keeps the first error of a top-level member's values.
    template <typename Read>
    void keep(TopMember member, Read read) {
        try {
            read();
        } catch (const GameDataError& error) {
            errors_[at(member)] = error.what();
        }
    }

    bool limit(const std::string& where, const std::string& problem, const std::string& remedy) {
        limitError = reader_.file() + ": " + where + ": " + problem + "; " + remedy;
        return false;
    }

    // The path of the value being read, as the reader's messages write it; a long member name is
    // cut short.
    std::string path() const {
        std::string text;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                text += "[" + std::to_string(frame.values - 1) + "]";
            } else {
                if (!text.empty()) text += ".";
                text += frame.key.size() > 64 ? frame.key.substr(0, 64) + "..." : frame.key;
            }
        }
        return text.empty() ? "top level" : text;
    }

    std::string entryPath() const { return frames_[0].key + "[" + std::to_string(frames_[1].values - 1) + "]"; }

    GameReader reader_;
    const GameReadLimits& limits_;
    const PerTopMember& counts_;
    GameData game_;
    std::unordered_map<std::int32_t, std::size_t> itemIndex_;
    std::vector<Json> partyEntries_;
    std::size_t partyCount_ = 0;
    std::size_t held_ = 0;
    std::size_t itemsCapacity_ = 0;
    std::size_t setsCapacity_ = 0;
    std::size_t heroesCapacity_ = 0;

    std::vector<Frame> frames_;  // the open arrays and objects, outermost first
    std::size_t skipFrom_ = notSkipping;  // values this deep in frames_ are not read
    Json entry_;                          // the entry being built
    std::vector<Json*> entryOpen_;        // its open arrays and objects, innermost last
    std::size_t entryValues_ = 0;

    std::optional<std::string> topLevelError_;
    std::optional<std::string> firstUnknown_;  // the first unknown top-level member, by name
    std::array<bool, topMemberCount> seen_{};
    std::array<std::optional<std::string>, topMemberCount> errors_;
};

bool GameJsonReader::key(string_t& name) {
    if (frames_.size() >= skipFrom_) return true;
    Frame& frame = frames_.back();
    frame.key = std::move(name);
    if (frame.key.size() > limits_.textBytes)
        return limit(path(), "a member name of " + std::to_string(frame.key.size()) +
                                 " bytes, more than the " + std::to_string(limits_.textBytes) +
                                 " a text in game.json may hold",
                     "correct the member's name");
    const bool given = !entryOpen_.empty() ? entryOpen_.back()->contains(frame.key) : [&] {
        if (frames_.size() != 1) return false;
        const TopMember member = topMember(frame.key);
        if (member == TopMember::unknown) {
            if (!firstUnknown_ || frame.key < *firstUnknown_) firstUnknown_ = frame.key;
            return false;
        }
        return std::exchange(seen_[at(member)], true);
    }();
    if (given)
        return limit(path(), "given twice in one object, and JSON readers differ on which of the "
                             "two they keep",
                     "keep the one you mean and remove the other");
    return true;
}

GameData GameJsonReader::finish() {
    if (topLevelError_) reader_.fail("top level", *topLevelError_, "write the whole file as one object { ... }");
    if (firstUnknown_) reader_.failUnknown(*firstUnknown_, topMemberNames);
    for (const std::optional<std::string>& error : errors_)
        if (error) throw GameDataError(*error);
    reader_.readParty(partyEntries_, partyCount_, game_);
    GameReader::completeCounts(game_);
    return std::move(game_);
}

}  // namespace

namespace {

// The entry of that id: through the index when it covers the list, else by a search.
template <typename Entry>
const Entry* findById(const std::vector<Entry>& entries,
                      const std::unordered_map<std::int32_t, std::size_t>& index, std::int32_t id) {
    if (index.size() == entries.size()) {
        const auto found = index.find(id);
        return found == index.end() ? nullptr : &entries[found->second];
    }
    for (const Entry& entry : entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

template <typename Entry>
void indexById(const std::vector<Entry>& entries, std::unordered_map<std::int32_t, std::size_t>& index) {
    index.clear();
    index.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].id, i);
}

}  // namespace

const BattlerSetEntry* GameData::findBattlerSet(std::int32_t id) const {
    return findById(battlerSets, battlerSetIndex, id);
}

const HeroEntry* GameData::findHero(std::int32_t id) const { return findById(heroes, heroIndex, id); }

void GameData::buildIndex() {
    indexById(battlerSets, battlerSetIndex);
    indexById(heroes, heroIndex);
}

// A NUL byte is the end of the text to the parser, which would then say "unexpected end of input"
// or read no further; its cause is the file's encoding or damage.
std::string nulMessage(std::string_view text, std::size_t at, const std::string& file) {
    const auto [line, column] = lineAndColumn(text, at + 1);
    const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") || at <= 1;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) +
           (utf16 ? ": a NUL byte: the file is UTF-16 text, and game.json is read as UTF-8; save it "
                    "as UTF-8"
                  : ": a NUL byte, which JSON text never holds (the file is damaged, or not text); "
                    "remove it, or restore the file");
}

GameData parseGameData(std::string_view text, const std::filesystem::path& file,
                       const GameReadLimits& limits) {
    const std::string name = file.string();
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw GameDataError(nulMessage(text, nul, name));
    ListCounter counter(limits.depth);
    Json::sax_parse(text.begin(), text.end(), &counter);
    GameJsonReader builder(GameReader(name), limits, counter.counts);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        if (builder.limitError) throw GameDataError(*builder.limitError);
        // A syntax error is placed where the parser stopped; a number out of range at its first
        // character, found by walking back over the characters a JSON number is made of (the
        // parser's own position inside the number is not the same in every build).
        std::size_t at = std::min(builder.errorByte, text.size());
        if (builder.numberToken) {
            const auto inNumber = [](char c) {
                return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
            };
            if (at > 0 && !inNumber(text[at - 1])) --at;
            while (at > 1 && inNumber(text[at - 2])) --at;
        }
        const auto [line, column] = lineAndColumn(text, at);
        throw GameDataError(name + ":" + std::to_string(line) + ":" +
                            std::to_string(column) +
                            (builder.syntaxError ? ": JSON syntax error: "
                                                 : ": JSON number out of range: ") +
                            parserProblem(builder.errorText) + "; correct the text there");
    }
    return builder.finish();
}

GameData loadGameData(const std::filesystem::path& file) {
    const common::FileRead read = common::readRegularFile(file, maxGameFileBytes);
    if (!read.ok()) {
        const bool missing = read.look.kind == common::PathKind::missing;
        throw GameDataError(file.string() + ": cannot be read (" +
                            common::readProblem(read, maxGameFileBytes) + "); " +
                            (missing ? "a game folder holds its database and party in game.json"
                                     : "game.json must be a file that holds the game's database "
                                       "and party"));
    }
    return parseGameData(read.bytes, file);
}

}  // namespace vestaro::standin
