#include "game_data.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <span>
#include <sstream>
#include <system_error>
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

// Reads one game file, knowing the file's name and the path of the member being read, so that
// every error can name both.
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
            if (known) continue;
            std::string list;
            for (std::string_view name : allowed) {
                if (!list.empty()) list += ", ";
                list += name;
            }
            fail(member(path, key), "unknown member", "the members allowed here are " + list);
        }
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
    static std::string element(const std::string& path, std::size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }

    // An entry's id: 1 or more, and not used by an earlier entry of its list (`seen`: id -> path).
    std::int32_t uniqueId(const Json& object, const std::string& path, const std::string& entry,
                          std::map<std::int32_t, std::string>& seen) const {
        const auto id = static_cast<std::int32_t>(integer(
            required(object, path, "id", "the " + entry + "'s id, 1 or more"), member(path, "id"), 1,
            int32Max));
        if (const auto [it, fresh] = seen.emplace(id, path); !fresh)
            fail(member(path, "id"), "id " + std::to_string(id) + " is already used by " + it->second,
                 "give each " + entry + " its own id");
        return id;
    }

    GameData read(const Json& root) const {
        if (!root.is_object())
            fail("top level", "expected an object, found " + describe(root),
                 "write the whole file as one object { ... }");
        requireOnly(root, "",
                    {"version", "itemCount", "items", "battlerSets", "battlerSetCount", "heroes",
                     "party"});

        if (const Json* value = find(root, "version")) {
            const std::int64_t version = integer(*value, "version", 1, int32Max);
            if (version != gameFileVersion)
                fail("version", "version " + std::to_string(version) +
                                    " is newer than this tool reads (" +
                                    std::to_string(gameFileVersion) + ")",
                     "use a newer vestaro tool, or write " + std::to_string(gameFileVersion) +
                         " if the file follows that layout");
        }
        GameData game;
        if (const Json* value = find(root, "itemCount")) {
            game.itemCount = static_cast<std::int32_t>(integer(*value, "itemCount", 0, int32Max));
            game.itemCountGiven = true;
        }
        if (const Json* value = find(root, "items")) readItems(*value, game);
        if (const Json* value = find(root, "battlerSets")) readBattlerSets(*value, game);
        if (const Json* value = find(root, "battlerSetCount")) {
            game.battlerSetCount =
                static_cast<std::int32_t>(integer(*value, "battlerSetCount", 0, int32Max));
            game.battlerSetCountGiven = true;
        }
        if (const Json* value = find(root, "heroes")) readHeroes(*value, game);
        if (const Json* value = find(root, "party")) readParty(*value, game);

        // A missing count: the largest id present, for either table alike.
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
        game.buildIndex();
        return game;
    }

private:
    static std::array<std::int16_t, slotCount> wornItems(const Equipment& equipment) {
        std::array<std::int16_t, slotCount> items{};
        for (std::size_t s = 0; s < slotCount; ++s) items[s] = equipment.*equipSlots<Equipment>[s].item;
        return items;
    }

    void readBattlerSets(const Json& array, GameData& game) const {
        std::map<std::int32_t, std::string> seen;
        for (std::size_t i = 0; i < requireArray(array, "battlerSets").size(); ++i) {
            const std::string path = element("battlerSets", i);
            const Json& object = array[i];
            requireObject(object, path, R"({"id": 1, "sheet": "...", "poses": [...]})");
            requireOnly(object, path, {"id", "name", "sheet", "poses"});

            BattlerSetEntry set;
            set.id = uniqueId(object, path, "battler set", seen);
            if (const Json* value = find(object, "name")) set.name = text(*value, member(path, "name"));
            if (const Json* value = find(object, "sheet"))
                set.sheet = text(*value, member(path, "sheet"));

            const std::string posesPath = member(path, "poses");
            const Json& poses = requireArray(
                required(object, path, "poses", "an array of up to 32 poses"), posesPath);
            if (poses.size() > maxPosesPerBattlerSet)
                fail(posesPath, std::to_string(poses.size()) + " poses",
                     "a battler set has at most 32 poses, so remove the extra ones");
            for (std::size_t p = 0; p < poses.size(); ++p)
                set.poses.push_back(readPose(poses[p], element(posesPath, p), set.sheet));
            game.battlerSets.push_back(std::move(set));
        }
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

    void readItems(const Json& array, GameData& game) const {
        std::map<std::int32_t, std::string> seen;
        game.items.emplace();
        for (std::size_t i = 0; i < requireArray(array, "items").size(); ++i) {
            const std::string path = element("items", i);
            const Json& object = array[i];
            requireObject(object, path, R"({"id": 12, "name": "Iron Helm", "slot": "HELMET"})");
            requireOnly(object, path, {"id", "name", "slot"});

            ItemEntry item;
            item.id = uniqueId(object, path, "item", seen);
            if (const Json* value = find(object, "name")) item.name = text(*value, member(path, "name"));
            if (const Json* value = find(object, "slot")) {
                item.slot = text(*value, member(path, "slot"));
                if (slotFromKeyword(item.slot) == noSlot)
                    fail(member(path, "slot"), "\"" + item.slot + "\" is not a slot",
                         "write " + slotKeywordList());
            }
            game.items->push_back(std::move(item));
        }
    }

    void readHeroes(const Json& array, GameData& game) const {
        std::map<std::int32_t, std::string> seen;
        for (std::size_t i = 0; i < requireArray(array, "heroes").size(); ++i) {
            const std::string path = element("heroes", i);
            const Json& object = array[i];
            requireObject(object, path, R"({"id": 1, "name": "...", "battlerSet": 1})");
            requireOnly(object, path, {"id", "name", "battlerSet"});

            HeroEntry hero;
            hero.id = uniqueId(object, path, "hero", seen);
            if (const Json* value = find(object, "name")) hero.name = text(*value, member(path, "name"));
            hero.battlerSet = static_cast<std::int32_t>(integer(
                required(object, path, "battlerSet", "the id of the hero's default battler set"),
                member(path, "battlerSet"), int32Min, int32Max));
            game.heroes.push_back(std::move(hero));
        }
    }

    void readParty(const Json& array, GameData& game) const {
        if (requireArray(array, "party").size() > maxPartySize)
            fail("party", std::to_string(array.size()) + " entries",
                 "a party has at most 4 positions, so remove the extra entries");
        for (std::size_t i = 0; i < array.size(); ++i) {
            const std::string path = element("party", i);
            const Json& object = array[i];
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

// Builds the document as the library's own parser would, and keeps the byte position and text of
// the first error. The library's parser reports a syntax error with its position but a number too
// large for any number type ("1e999") without one; through this builder both have a position.
class DocumentBuilder : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t /*size*/) override { return open(Json::object()); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*size*/) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const Json::exception& error) override {
        errorText = error.what();
        syntaxError = error.id >= 100 && error.id < 200;  // the library's parse_error ids
        errorByte = position;
        numberToken = !syntaxError && !lastToken.empty();
        return false;
    }

    std::size_t errorByte = 0;  // 1-based; for a number, somewhere within it
    std::string errorText;
    bool syntaxError = false;
    bool numberToken = false;

private:
    // Puts a value where the parser is; a duplicate key keeps its last value, as with the
    // library's own parser.
    Json& place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        Json& member = parent[key_];
        member = std::move(value);
        return member;
    }
    bool add(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        open_.push_back(&place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;  // the containers being filled, innermost last
    std::string key_;
};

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

GameData parseGameData(std::string_view text, const std::filesystem::path& file) {
    Json root;
    DocumentBuilder builder(root);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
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
        throw GameDataError(file.string() + ":" + std::to_string(line) + ":" +
                            std::to_string(column) +
                            (builder.syntaxError ? ": JSON syntax error: "
                                                 : ": JSON number out of range: ") +
                            parserProblem(builder.errorText) + "; correct the text there");
    }
    return GameReader(file.string()).read(root);
}

GameData loadGameData(const std::filesystem::path& file) {
    std::string content;
    std::string problem;
    if (!common::readFileBytes(file, maxGameFileBytes, content, problem)) {
        const bool missing = common::lookAt(file).kind == common::PathKind::missing;
        throw GameDataError(file.string() + ": cannot be read (" + problem + "); " +
                            (missing ? "a game folder holds its database and party in game.json"
                                     : "game.json must be a file that holds the game's database "
                                       "and party"));
    }
    return parseGameData(content, file);
}

}  // namespace vestaro::standin
