// An ordered set of ids: ascending, each id once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vestaro {

// Kept as a sorted vector without repeats: membership is a binary search, and two sets compare as
// their ascending sequences (std::vector's lexicographic order).
using IdSet = std::vector<std::int32_t>;

inline bool contains(const IdSet& set, std::int32_t id) {
    return std::binary_search(set.begin(), set.end(), id);
}

}  // namespace vestaro
