// Readable test failure output for rules.
#pragma once

#include <ostream>

#include "rules/wardrobe_rule.h"

namespace vestaro {

// Writes the ids in set order between braces, separated by ';', so {3, 5} prints as {3;5} and an
// empty set as {}.
inline void printIds(const IdSet& ids, std::ostream* os) {
    *os << '{';
    const char* separator = "";
    for (const std::int32_t id : ids) {
        *os << separator << id;
        separator = ";";
    }
    *os << '}';
}

// gtest finds this PrintTo by argument-dependent lookup and uses it whenever a WardrobeRule
// expectation fails.
inline void PrintTo(const WardrobeRule& rule, std::ostream* os) {
    *os << "{layer " << rule.layer << ", slot " << rule.slot << ", paint " << rule.paintBattlerSet
        << ", heroes ";
    printIds(rule.heroBattlerSets, os);
    *os << ", items ";
    printIds(rule.itemIds, os);
    *os << '}';
}

}  // namespace vestaro
