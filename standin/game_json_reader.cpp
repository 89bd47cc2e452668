/*
 * Follows the parser's events with a stack of frames, one per open array or object, and gives each
 * value a role from where it stands. Parts not read are skipped by depth: skipFrom_ holds one
 * number rather than a flag per frame. The values of a list entry are gathered into entry_ through
 * entryOpen_, and the entry goes to the validator when its outermost container closes or, for a
 * bare value, at once. A handler stops the parser by returning false through limit or parse_error,
 * and leaves the cause in limitError or in the error fields for parseGameData.
 */
#include "game_json_reader.h"

#include <utility>

namespace vestaro::standin {

bool GameJsonReader::string(string_t& value) {
    const Role role = beginValue();
    // Texts in skipped parts are not measured, since they are never kept.
    if (role != Role::skipped && value.size() > limits_.textBytes)
        return limit(path(), "a text of " + std::to_string(value.size()) + " bytes, more than the " +
                                 std::to_string(limits_.textBytes) + " a text in game.json may hold",
                     "shorten it");
    return scalar(role, std::move(value));
}

bool GameJsonReader::key(string_t& name) {
    // A key inside a skipped part is neither stored nor checked for a duplicate.
    if (frames_.size() >= skipFrom_) return true;
    Frame& frame = frames_.back();
    frame.key = std::move(name);
    if (frame.key.size() > limits_.textBytes)
        return limit(path(), "a member name of " + std::to_string(frame.key.size()) +
                                 " bytes, more than the " + std::to_string(limits_.textBytes) +
                                 " a text in game.json may hold",
                     "correct the member's name");
    // Inside an entry, a duplicate is found in the object being built, which already holds each
    // earlier member because place adds it as soon as its value is read. At the top level it is
    // found through seen_: std::exchange sets the flag and returns its earlier state.
    const bool given = !entryOpen_.empty() ? entryOpen_.back()->contains(frame.key) : [&] {
        if (frames_.size() != 1) return false;
        const TopMember member = topMember(frame.key);
        if (member == TopMember::unknown) {
            validator_.unknownMember(frame.key);
            return false;
        }
        return std::exchange(seen_[indexOf(member)], true);
    }();
    if (given)
        return limit(path(), "given twice in one object, and JSON readers differ on which of the "
                             "two they keep",
                     "keep the one you mean and remove the other");
    return true;
}

bool GameJsonReader::parse_error(std::size_t position, const std::string& lastToken,
                                 const Json::exception& error) {
    errorText = error.what();
    syntaxError = error.id >= 100 && error.id < 200;  // the library's parse_error ids
    errorByte = position;
    // Only an error that is not a syntax error and came with a token is taken to lie within a
    // number; parseGameData then walks back to the number's first character.
    numberToken = !syntaxError && !lastToken.empty();
    return false;
}

GameJsonReader::Role GameJsonReader::beginValue() {
    // The count goes up before the role is chosen, in skipped parts too, so that path and the list
    // index already see this value as begun.
    if (!frames_.empty()) ++frames_.back().values;
    if (frames_.size() >= skipFrom_) return Role::skipped;
    if (frames_.empty()) return Role::root;
    if (!entryOpen_.empty()) return Role::inEntry;
    // The only container of the top level that is not skipped is a list.
    return frames_.size() == 1 ? Role::topMember : Role::entry;
}

bool GameJsonReader::scalar(Role role, Json value) {
    switch (role) {
        case Role::skipped: return true;
        case Role::root: validator_.notAnObject(value); return true;
        case Role::topMember: validator_.topValue(topMember(frames_[0].key), value); return true;
        // A bare value in a list, such as null for an empty party position, is a whole entry at
        // once.
        case Role::entry: return takeEntry(std::move(value));
        case Role::inEntry:
            if (!countEntryValue()) return false;
            place(std::move(value));
            return true;
    }
    return true;
}

bool GameJsonReader::open(Json container) {
    const Role role = beginValue();
    // Checked before the role matters, so the depth holds in skipped parts as well. It is measured
    // before this container's frame is pushed, so a depth of 32 allows 32 open containers.
    if (frames_.size() == limits_.depth)
        return limit(path(), "more than " + std::to_string(limits_.depth) +
                                 " levels of nested arrays and objects, far more than game.json "
                                 "has (a pose is the fifth level)",
                     "remove the extra brackets");
    const bool array = container.is_array();
    const TopMember member = role == Role::topMember ? topMember(frames_[0].key) : TopMember::unknown;
    if (role == Role::inEntry) {
        if (!countEntryValue()) return false;
        // Only the innermost open container ever gains values, so the containers that entryOpen_
        // points to do not move while they are open.
        entryOpen_.push_back(&place(std::move(container)));
    } else if (role == Role::entry) {
        entry_ = std::move(container);
        entryOpen_.push_back(&entry_);
        // The entry's own container counts as its first value.
        entryValues_ = 1;
    }
    frames_.push_back(Frame{array, 0, {}});
    switch (role) {
        case Role::root:
            if (array) validator_.notAnObject(container);
            return array ? skip() : true;
        case Role::topMember:
            // A list has its storage reserved from the first reading's count. Any other container
            // here is the wrong type for its member; it reaches the validator empty, because its
            // contents are skipped.
            if (isList(member) && array) {
                validator_.startList(member, counts_[indexOf(member)], limits_.tableBytes);
                return true;
            }
            validator_.topValue(member, container);  // the wrong type, or an unknown member
            return skip();
        default: return true;
    }
}

bool GameJsonReader::close() {
    frames_.pop_back();
    if (skipFrom_ != notSkipping) {
        // Skipping ends once the container that started it has closed, which brings the frames
        // back below the depth that skip recorded.
        if (frames_.size() < skipFrom_) skipFrom_ = notSkipping;
        return true;
    }
    if (entryOpen_.empty()) return true;  // a list or the top level ends
    entryOpen_.pop_back();
    // When the entry's outermost container closes, the entry is complete and goes to the
    // validator.
    return entryOpen_.empty() ? takeEntry(std::move(entry_)) : true;
}

bool GameJsonReader::skip() {
    // Set after the container's frame is pushed, so the container itself still counts as a value,
    // but everything inside it is skipped.
    skipFrom_ = frames_.size();
    return true;
}

bool GameJsonReader::takeEntry(Json value) {
    // frames_[0] is the top-level member that holds the list, and frames_[1] is the list itself;
    // its count of values begun gives this entry's index.
    validator_.entry(topMember(frames_[0].key), frames_[1].values - 1, std::move(value));
    // Measured after each entry, so the tables can pass the limit by at most one entry before
    // reading stops.
    if (validator_.heldBytes() > limits_.tableBytes)
        return limit(entryPath(), "the game's tables take more than " + std::to_string(limits_.tableBytes) +
                                      " bytes of memory up to here, more than vestaro reads",
                     "remove the entries the game does not use");
    return true;
}

bool GameJsonReader::countEntryValue() {
    // Example: {"id": 1, "poses": [0, 1]} holds 5 values: the object, the id, the poses array and
    // its two rows.
    if (++entryValues_ <= limits_.entryValues) return true;
    return limit(entryPath(), "more than " + std::to_string(limits_.entryValues) +
                                  " values in one entry, far more than any entry of game.json "
                                  "holds (a battler set of 32 poses holds about 130)",
                 "remove what does not belong there");
}

// Puts a value into the entry being built.
Json& GameJsonReader::place(Json value) {
    Json& parent = *entryOpen_.back();
    if (parent.is_array()) {
        parent.push_back(std::move(value));
        return parent.back();
    }
    // In an object, the value goes under the key that key() stored in the innermost frame.
    Json& member = parent[frames_.back().key];
    member = std::move(value);
    return member;
}

bool GameJsonReader::limit(const std::string& where, const std::string& problem, const std::string& remedy) {
    // Returning false stops the parser, so only the first cause is ever recorded.
    limitError = file_ + ": " + where + ": " + problem + "; " + remedy;
    return false;
}

// The path of the value being read, as the validator's messages write it; a long member name is
// cut short.
std::string GameJsonReader::path() const {
    std::string text;
    for (const Frame& frame : frames_) {
        if (frame.array) {
            // Example: the second pose of the third battler set reads "battlerSets[2].poses[1]".
            text += "[" + std::to_string(frame.values - 1) + "]";
        } else {
            if (!text.empty()) text += ".";
            text += frame.key.size() > 64 ? frame.key.substr(0, 64) + "..." : frame.key;
        }
    }
    return text.empty() ? "top level" : text;
}

std::string GameJsonReader::entryPath() const {
    return frames_[0].key + "[" + std::to_string(frames_[1].values - 1) + "]";
}

}  // namespace vestaro::standin
