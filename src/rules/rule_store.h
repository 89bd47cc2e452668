// The ordered set of rules that the wardrobe pass walks.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "rules/rule_batch.h"
#include "rules/wardrobe_rule.h"

namespace vestaro {

// Ordered by layer, slot, paintBattlerSet, heroBattlerSets, itemIds; an equal rule is held once.
// Kept as one sorted array: the pass walks it in memory order, and a whole file's rules go in with
// one sort. Adding rules moves those already held, so a pointer into the store lasts until the next
// change.
class RuleStore {
public:
    using value_type = WardrobeRule;
    using const_iterator = std::vector<WardrobeRule>::const_iterator;
    using iterator = const_iterator;

    RuleStore() = default;
    RuleStore(std::initializer_list<WardrobeRule> rules) { insert(rules.begin(), rules.end()); }
    template <typename Iterator>
    RuleStore(Iterator first, Iterator last) {
        insert(first, last);
    }

    const_iterator begin() const noexcept { return rules_.begin(); }
    const_iterator end() const noexcept { return rules_.end(); }
    std::size_t size() const noexcept { return rules_.size(); }
    bool empty() const noexcept { return rules_.empty(); }

    // The held rule equal to `rule`, or end().
    const_iterator find(const WardrobeRule& rule) const;
    bool contains(const WardrobeRule& rule) const { return find(rule) != end(); }

    // Adds the rule at its place unless an equal one is held; says where it is and whether it is
    // new.
    std::pair<const_iterator, bool> insert(WardrobeRule rule);

    // Adds every rule of the batch that is not held yet, taking the rules out of the batch, which
    // is left empty. All or nothing: should it fail, the store is as it was.
    void insertAll(RuleBatch&& batch);
    template <typename Iterator>
    void insert(Iterator first, Iterator last) {
        RuleBatch batch;
        for (; first != last; ++first) batch.push_back(*first);
        insertAll(std::move(batch));
    }

    void clear() noexcept { rules_.clear(); }
    void swap(RuleStore& other) noexcept { rules_.swap(other.rules_); }

    friend bool operator==(const RuleStore&, const RuleStore&) = default;

private:
    std::vector<WardrobeRule> rules_;  // ascending, no two equal
};

// The plug-in's one process-wide store, made at module load.
RuleStore& ruleStore();

}  // namespace vestaro
