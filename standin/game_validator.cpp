/*
 * Turns each list entry that GameJsonReader hands over into the game's tables, checking the type
 * and range of every value. errors_ holds an error per top-level member, and once a list has one,
 * its later entries are ignored. Top-level scalars arrive through topValue, and each list is
 * announced by startList and then filled entry by entry. Party entries are only stored until
 * finish, which runs after the whole file because a position names a hero. finish raises the
 * recorded errors, reads the party and fills in any count the file left out, while held_ adds up
 * the memory the tables take so that the reader can compare it with its limit.
 */
#include "game_validator.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>

#include "rules/equip_slot.h"
#include "table_bytes.h"

namespace vestaro::standin {
namespace {

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t int16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t int16Max = std::numeric_limits<std::int16_t>::max();

// Reads each slot's item through the slot table's member pointer, in the table's order.
std::array<std::int16_t, slotCount> wornItems(const Equipment& equipment) {
    std::array<std::int16_t, slotCount> items{};
    for (std::size_t s = 0; s < slotCount; ++s) items[s] = equipment.*equipSlots<Equipment>[s].item;
    return items;
}

}  // namespace

void GameValidator::notAnObject(const Json& value) {
    topLevelError_ = "expected an object, found " + describeJson(value);
}

void GameValidator::unknownMember(const std::string& name) {
    // Only the least name in byte order is kept, so the member reported does not depend on where
    // unknown members stand in the file.
    if (!firstUnknown_ || name < *firstUnknown_) firstUnknown_ = name;
}

void GameValidator::topValue(TopMember member, const Json& value) {
    if (member == TopMember::unknown) return;  // told from its name
    keep(member, [&] {
        const std::string name(topMemberNames[indexOf(member)]);
        if (member == TopMember::version) {
            readVersion(value);
        } else if (member == TopMember::itemCount) {
            game_.itemCount = count(value, name);
            game_.itemCountGiven = true;
        } else if (member == TopMember::battlerSetCount) {
            game_.battlerSetCount = count(value, name);
            game_.battlerSetCountGiven = true;
        } else {
            // Any other known member that reaches here is a list given as something other than an
            // array; requireArray reports the type it found.
            values_.requireArray(value, name);
        }
    });
}

void GameValidator::startList(TopMember member, std::size_t count, std::size_t tableBytes) {
    const auto reserve = [&](auto& entries, std::unordered_map<std::int32_t, std::size_t>* index) {
        using Entry = typename std::remove_reference_t<decltype(entries)>::value_type;
        // Worked example: with the default tableBytes of 134,217,728 and, say, 100 bytes for an
        // entry and its index slot, a count above 1,342,177 is not reserved. A huge count
        // therefore cannot take its memory up front; takeEntry refuses the list as it grows
        // instead.
        if (count > tableBytes / (sizeof(Entry) + indexEntryBytes)) return;  // refused as it grows
        entries.reserve(count);
        if (index != nullptr) index->reserve(count);
    };
    if (member == TopMember::items) {
        // The items list exists even when it is empty, so an empty "items" is told apart from no
        // "items" at all.
        game_.items.emplace();
        reserve(*game_.items, &itemIndex_);
    }
    if (member == TopMember::battlerSets) reserve(game_.battlerSets, &game_.battlerSetIndex);
    if (member == TopMember::heroes) reserve(game_.heroes, &game_.heroIndex);
}

void GameValidator::entry(TopMember member, std::size_t index, Json value) {
    if (errors_[indexOf(member)]) return;  // the list is refused already
    if (member == TopMember::party) {
        // Every party entry is counted, but only the first maxPartySize are kept. They are read in
        // finish, because a position may name a hero listed later in the file.
        partyCount_ = index + 1;
        if (partyEntries_.size() < maxPartySize) partyEntries_.push_back(std::move(value));
        return;
    }
    keep(member, [&] {
        if (member == TopMember::items) {
            readItem(value, index);
            // held_ gains the new entry's own bytes plus whatever growth reports for the list's
            // storage.
            held_ += heldBy(game_.items->back()) + growth(*game_.items, itemsCapacity_);
        } else if (member == TopMember::battlerSets) {
            readBattlerSet(value, index);
            held_ += heldBy(game_.battlerSets.back()) + growth(game_.battlerSets, setsCapacity_);
        } else {
            readHero(value, index);
            held_ += heldBy(game_.heroes.back()) + growth(game_.heroes, heroesCapacity_);
        }
    });
}

GameData GameValidator::finish() {
    // Errors are raised in this order: the top-level shape, then an unknown member, then each
    // member's first error in TopMember order, and only then the party.
    if (topLevelError_)
        values_.fail("top level", *topLevelError_, "write the whole file as one object { ... }");
    if (firstUnknown_) values_.failUnknown(*firstUnknown_, topMemberNames);
    for (const std::optional<std::string>& error : errors_)
        if (error) throw GameDataError(*error);
    readParty();
    completeCounts();
    return std::move(game_);
}

void GameValidator::readVersion(const Json& value) const {
    // The version must be 1 or more and gameFileVersion is 1, so any other value that passes is
    // larger, and the message can call it newer.
    const std::int64_t version = values_.integer(value, "version", 1, int32Max);
    if (version != gameFileVersion)
        values_.fail("version", "version " + std::to_string(version) + " is newer than this tool reads (" +
                                    std::to_string(gameFileVersion) + ")",
                     "use a newer vestaro tool, or write " + std::to_string(gameFileVersion) +
                         " if the file follows that layout");
}

std::int32_t GameValidator::count(const Json& value, const std::string& path) const {
    // The range 0 to int32Max keeps the cast lossless.
    return static_cast<std::int32_t>(values_.integer(value, path, 0, int32Max));
}

// An entry's id: 1 or more, and not used by an earlier entry of its list (`index`: id -> position
// in the list, which gains this entry at `position`).
std::int32_t GameValidator::uniqueId(const Json& object, const std::string& path, const std::string& entry,
                                     std::string_view list,
                                     std::unordered_map<std::int32_t, std::size_t>& index,
                                     std::size_t position) const {
    const auto id = static_cast<std::int32_t>(values_.integer(
        values_.required(object, path, "id", "the " + entry + "'s id, 1 or more"), memberPath(path, "id"),
        1, int32Max));
    // The id goes into the index at the position the entry will take. Example: heroes[0] registers
    // id 5 at position 0, so a later heroes[3] with id 5 finds it and is told its id is used by
    // the entry at position 0.
    if (const auto [it, fresh] = index.emplace(id, position); !fresh)
        values_.fail(memberPath(path, "id"),
                     "id " + std::to_string(id) + " is already used by " + elementPath(list, it->second),
                     "give each " + entry + " its own id");
    return id;
}

void GameValidator::readItem(const Json& object, std::size_t i) {
    const std::string path = elementPath("items", i);
    values_.requireObject(object, path, R"({"id": 12, "name": "Iron Helm", "slot": "HELMET"})");
    values_.requireOnly(object, path, {"id", "name", "slot"});

    std::vector<ItemEntry>& items = *game_.items;
    ItemEntry item;
    // items.size() is the position this item takes once it is pushed.
    item.id = uniqueId(object, path, "item", "items", itemIndex_, items.size());
    values_.optionalText(object, path, "name", item.name);
    if (const Json* value = findMember(object, "slot")) {
        item.slot = values_.text(*value, memberPath(path, "slot"));
        // The keyword is checked against the rules' slot table, so game.json takes the same slot
        // words as the rule file.
        if (slotFromKeyword(item.slot) == noSlot)
            values_.fail(memberPath(path, "slot"), "\"" + item.slot + "\" is not a slot",
                         "write " + slotKeywordList());
    }
    items.push_back(std::move(item));
}

void GameValidator::readBattlerSet(const Json& object, std::size_t i) {
    const std::string path = elementPath("battlerSets", i);
    values_.requireObject(object, path, R"({"id": 1, "sheet": "...", "poses": [...]})");
    values_.requireOnly(object, path, {"id", "name", "sheet", "poses"});

    BattlerSetEntry set;
    set.id = uniqueId(object, path, "battler set", "battlerSets", game_.battlerSetIndex,
                      game_.battlerSets.size());
    values_.optionalText(object, path, "name", set.name);
    values_.optionalText(object, path, "sheet", set.sheet);

    const std::string posesPath = memberPath(path, "poses");
    const std::string posesWanted = "an array of up to " + std::to_string(maxPosesPerBattlerSet) + " poses";
    const Json& poses = values_.requireArray(values_.required(object, path, "poses", posesWanted), posesPath);
    // The count is checked before any pose is read.
    if (poses.size() > maxPosesPerBattlerSet)
        values_.fail(posesPath, std::to_string(poses.size()) + " poses",
                     "a battler set has at most " + std::to_string(maxPosesPerBattlerSet) +
                         " poses, so remove the extra ones");
    set.poses.reserve(poses.size());
    for (std::size_t p = 0; p < poses.size(); ++p)
        set.poses.push_back(readPose(poses[p], elementPath(posesPath, p), set.sheet));
    game_.battlerSets.push_back(std::move(set));
}

PoseEntry GameValidator::readPose(const Json& value, const std::string& path,
                                  const std::string& setSheet) const {
    PoseEntry pose;
    pose.sheet = setSheet;
    // A bare integer is the short form: a row of the set's sheet, of kind 0. A number with a
    // fraction is not an integer, so it falls through to the error below.
    if (value.is_number_integer()) {
        pose.row = static_cast<std::int32_t>(values_.integer(value, path, int32Min, int32Max));
        return pose;
    }
    if (!value.is_object())
        values_.fail(path, "expected an integer or an object, found " + describeJson(value),
                     R"(write a row number of the set's sheet, or {"sheet": "...", "row": 0, "kind": 0})");
    values_.requireOnly(value, path, {"sheet", "row", "kind"});
    values_.optionalText(value, path, "sheet", pose.sheet);
    if (const Json* row = findMember(value, "row"))
        pose.row =
            static_cast<std::int32_t>(values_.integer(*row, memberPath(path, "row"), int32Min, int32Max));
    if (const Json* kind = findMember(value, "kind"))
        pose.kind = static_cast<std::uint8_t>(values_.integer(*kind, memberPath(path, "kind"), 0, 255));
    return pose;
}

void GameValidator::readHero(const Json& object, std::size_t i) {
    const std::string path = elementPath("heroes", i);
    values_.requireObject(object, path, R"({"id": 1, "name": "...", "battlerSet": 1})");
    values_.requireOnly(object, path, {"id", "name", "battlerSet"});

    HeroEntry hero;
    hero.id = uniqueId(object, path, "hero", "heroes", game_.heroIndex, game_.heroes.size());
    values_.optionalText(object, path, "name", hero.name);
    // The default battler set takes any int32 value and is not looked up here.
    hero.battlerSet = static_cast<std::int32_t>(values_.integer(
        values_.required(object, path, "battlerSet", "the id of the hero's default battler set"),
        memberPath(path, "battlerSet"), int32Min, int32Max));
    game_.heroes.push_back(std::move(hero));
}

// The party's entries once every hero is read; of the partyCount_ the file lists, only the first
// maxPartySize are kept.
void GameValidator::readParty() {
    // partyCount_ counts every entry, including those not kept, so a party that is too long is
    // refused as a whole before any position is read.
    if (partyCount_ > maxPartySize)
        values_.fail("party", std::to_string(partyCount_) + " entries",
                     "a party has at most " + std::to_string(maxPartySize) +
                         " positions, so remove the extra entries");
    for (std::size_t i = 0; i < partyEntries_.size(); ++i) {
        const std::string path = elementPath("party", i);
        const Json& object = partyEntries_[i];
        // A null entry leaves that position of game_.party empty.
        if (object.is_null()) continue;  // an empty position
        values_.requireObject(object, path, R"(null for an empty position, or {"hero": 1, ...})");
        values_.requireOnly(object, path, {"hero", "battlerSetOverride", "equipment"});

        PartyEntry entry;
        const std::string heroPath = memberPath(path, "hero");
        entry.hero = static_cast<std::int32_t>(values_.integer(
            values_.required(object, path, "hero", "the id of one of the heroes"), heroPath, 1, int32Max));
        // All heroes are read by now, so a hero listed after the party is found as well.
        if (game_.findHero(entry.hero) == nullptr)
            values_.fail(heroPath, "no hero has id " + std::to_string(entry.hero),
                         "use the id of one of the heroes listed under heroes");
        if (const Json* value = findMember(object, "battlerSetOverride"))
            entry.battlerSetOverride = static_cast<std::int32_t>(
                values_.integer(*value, memberPath(path, "battlerSetOverride"), int32Min, int32Max));
        if (const Json* value = findMember(object, "equipment"))
            entry.equipment = readEquipment(*value, memberPath(path, "equipment"));
        game_.party[i] = entry;
    }
}

Equipment GameValidator::readEquipment(const Json& object, const std::string& path) const {
    // The example shown for a wrong type and the list of allowed names both come from
    // equipSlots<Equipment>, in its order.
    std::array<std::string_view, slotCount> names{};
    std::string example;
    for (std::size_t s = 0; s < slotCount; ++s) {
        names[s] = equipSlots<Equipment>[s].name;
        example += (s == 0 ? "{\"" : ", \"") + std::string(names[s]) + "\": 0";
    }
    values_.requireObject(object, path, example + "}");
    values_.requireOnly(object, path, names);
    Equipment equipment;
    // A slot that the object leaves out stays 0, and each slot it gives must fit int16_t.
    for (const EquipSlotRow<Equipment>& slot : equipSlots<Equipment>)
        if (const Json* value = findMember(object, slot.name))
            equipment.*slot.item = static_cast<std::int16_t>(
                values_.integer(*value, memberPath(path, slot.name), int16Min, int16Max));
    return equipment;
}

// A missing count: the largest id present, for either table alike.
void GameValidator::completeCounts() {
    // Example: battler set ids 2, 9 and 4 with no battlerSetCount give 9; with no sets at all, the
    // count stays 0.
    if (!game_.battlerSetCountGiven)
        for (const BattlerSetEntry& set : game_.battlerSets)
            game_.battlerSetCount = std::max(game_.battlerSetCount, set.id);
    if (!game_.itemCountGiven && game_.items)
        for (const ItemEntry& item : *game_.items) game_.itemCount = std::max(game_.itemCount, item.id);
    // Worn items count too: listed item ids 3 and 7 and a member who wears item 12 give an
    // itemCount of 12, and a negative worn id never lowers it below 0.
    if (!game_.itemCountGiven)
        for (const std::optional<PartyEntry>& member : game_.party)
            if (member)
                for (std::int16_t item : wornItems(member->equipment))
                    game_.itemCount = std::max<std::int32_t>(game_.itemCount, item);
}

}  // namespace vestaro::standin
