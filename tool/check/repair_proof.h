// The proof a repair holds before it is written: the plug-in's own loader reads the whole repaired
// text, and each row written anew must give the rule it was meant to give, at the line it was
// written to.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rules/wardrobe_rule.h"

namespace vestaro::tool {

// The rule a written row must give (none: a row too short to give one), by line.
struct ExpectedRule {
    std::int64_t line = 0;
    std::optional<WardrobeRule> rule;
};

// The lines of `expected` (ascending) whose row the loader reads otherwise from `text`; line 0 when
// the loader does not read `lines` lines in all.
std::set<std::int64_t> rowsReadOtherwise(const std::string& text, const std::vector<ExpectedRule>& expected,
                                         std::int64_t lines);

}  // namespace vestaro::tool
