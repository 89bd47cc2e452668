/*
 * Finds the first check a rule or a read row fails, in the order RuleCheck lists them, with the
 * value that failed and the bound it broke. rowViolation first looks at the row itself (too long,
 * or too few fields to give a candidate rule). Otherwise it passes the candidate to
 * firstViolation, which tests slot, battler set to paint, hero battler sets and item ids in turn
 * and stops at the first failure.
 */
#include "core/rule_violation.h"

#include "rules/row_reader.h"

namespace vestaro::tool {
namespace {

// The first id outside 0..count, in ascending order, as a violation of `check`.
std::optional<RuleViolation> firstIdOutOfRange(const IdSet& ids, std::int32_t count,
                                               RuleCheck check) {
    // Both ends are inclusive, so count itself passes: with count 5 and ids {2, 5, 6}, 5 passes
    // and 6 fails with bound 5, while ids {-1, 7} fail at -1 with bound 0.
    for (const std::int32_t id : ids) {
        if (id < 0) return RuleViolation{check, id, 0};
        if (id > count) return RuleViolation{check, id, count};
    }
    return std::nullopt;
}

}  // namespace

std::optional<RuleViolation> firstViolation(const WardrobeRule& rule, TableCounts counts) {
    if (rule.slot == noSlot) return RuleViolation{RuleCheck::slotKnown, rule.slot, 0};
    if (rule.paintBattlerSet < 0)
        return RuleViolation{RuleCheck::paintBattlerSetNotNegative, rule.paintBattlerSet, 0};
    if (rule.paintBattlerSet > counts.battlerSets)
        return RuleViolation{RuleCheck::paintBattlerSetWithinCount, rule.paintBattlerSet,
                             counts.battlerSets};
    if (rule.heroBattlerSets.empty()) return RuleViolation{RuleCheck::heroBattlerSetsNotEmpty};
    if (auto violation = firstIdOutOfRange(rule.heroBattlerSets, counts.battlerSets,
                                           RuleCheck::heroBattlerSetsWithinRange))
        return violation;
    if (rule.itemIds.empty()) return RuleViolation{RuleCheck::itemIdsNotEmpty};
    return firstIdOutOfRange(rule.itemIds, counts.items, RuleCheck::itemIdsWithinRange);
}

std::optional<RuleViolation> rowViolation(const RowEvent& event, TableCounts counts) {
    // A line that is too long is told as that alone, before its field count or candidate is looked
    // at.
    if (event.tooLong)
        return RuleViolation{RuleCheck::lineShortEnough, 0, static_cast<std::int64_t>(maxRuleLineBytes)};
    if (event.candidate == nullptr)
        return RuleViolation{RuleCheck::enoughFields, static_cast<std::int64_t>(event.fieldCount),
                             static_cast<std::int64_t>(ruleColumnCount)};
    return firstViolation(*event.candidate, counts);
}

}  // namespace vestaro::tool
