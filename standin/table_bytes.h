// The memory the game's tables take as game.json is read, estimated entry by entry, so that
// reading can stop before the tables outgrow their limit (GameReadLimits::tableBytes).
#pragma once

#include <cstddef>
#include <vector>

#include "game_data.h"

namespace vestaro::standin {

// An entry's place in the index by id: an estimate of a hash node and its bucket.
inline constexpr std::size_t indexEntryBytes = 48;

// Memory an entry holds beyond its own place in its list: texts longer than a string keeps inside
// itself, a battler set's poses, and the entry's place in the index by id.
std::size_t heldBy(const ItemEntry& item);
std::size_t heldBy(const HeroEntry& hero);
std::size_t heldBy(const BattlerSetEntry& set);

// The bytes a list's storage grew by since it was last counted (`counted`: its capacity then).
template <typename Entry>
std::size_t growth(const std::vector<Entry>& entries, std::size_t& counted) {
    const std::size_t grown = (entries.capacity() - counted) * sizeof(Entry);
    counted = entries.capacity();
    return grown;
}

}  // namespace vestaro::standin
