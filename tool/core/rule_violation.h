// Why the loader drops a row: the first of its checks that the row fails, with the value and the
// bound involved, for messages. The plug-in needs only whether a rule passes (passesChecks).
#pragma once

#include <cstdint>
#include <optional>

#include "rules/rule_loader.h"
#include "rules/wardrobe_rule.h"

namespace vestaro::tool {

// The checks a row must pass, in the order they are made.
enum class RuleCheck {
    lineShortEnough,            // bound: maxRuleLineBytes
    enoughFields,               // value: the number of fields, bound: 8
    slotKnown,                  // value: 0
    paintBattlerSetNotNegative, // value: paintBattlerSet, bound: 0
    paintBattlerSetWithinCount, // value: paintBattlerSet, bound: battler set count
    heroBattlerSetsNotEmpty,
    heroBattlerSetsWithinRange, // value: the first id out of range, bound: 0 or the count it broke
    itemIdsNotEmpty,
    itemIdsWithinRange,         // value: the first id out of range, bound: 0 or the count it broke
};

struct RuleViolation {
    RuleCheck check;
    std::int64_t value = 0;
    std::int64_t bound = 0;
};

// The first check the rule fails, or nothing when passesChecks accepts it.
std::optional<RuleViolation> firstViolation(const WardrobeRule& rule, TableCounts counts);

// The first check a read row fails: too few fields, or the first check its candidate fails.
std::optional<RuleViolation> rowViolation(const RowEvent& event, TableCounts counts);

}  // namespace vestaro::tool
