/*
 * Adds up the heap bytes each kind of game entry holds, with a fixed index cost counted once for
 * each entry.
 */
#include "table_bytes.h"

#include <string>

namespace vestaro::standin {
namespace {

std::size_t heapBytes(const std::string& text) {
    // A capacity above an empty string's means the text left the string's own buffer, counting
    // capacity plus the terminator; otherwise it counts zero.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

std::size_t heldBy(const ItemEntry& item) {
    return heapBytes(item.name) + heapBytes(item.slot) + indexEntryBytes;
}

std::size_t heldBy(const HeroEntry& hero) { return heapBytes(hero.name) + indexEntryBytes; }

std::size_t heldBy(const BattlerSetEntry& set) {
    std::size_t bytes = heapBytes(set.name) + heapBytes(set.sheet) + indexEntryBytes +
                        set.poses.capacity() * sizeof(PoseEntry);
    for (const PoseEntry& pose : set.poses) bytes += heapBytes(pose.sheet);
    return bytes;
}

}  // namespace vestaro::standin
