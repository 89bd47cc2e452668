// What a fuzz target holds of every input: a broken invariant ends the run where libFuzzer sees it.
#pragma once

#include <cstdlib>

namespace vestaro::fuzz {

inline void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace vestaro::fuzz
