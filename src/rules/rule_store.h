// The ordered set of rules that the wardrobe pass walks.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "rules/wardrobe_rule.h"

namespace vestaro {

// Ordered by layer, slot, paintBattlerSet, heroBattlerSets, itemIds; an equal rule is held once.
// Every held rule keeps its address for as long as the store holds it, so that what was told about
// a rule while loading (the tool's rule lines) stays linked to it.
class RuleStore {
public:
    using const_iterator = std::set<WardrobeRule>::const_iterator;

    RuleStore() = default;
    RuleStore(std::initializer_list<WardrobeRule> rules) : RuleStore(rules.begin(), rules.end()) {}
    template <typename Iterator>
    RuleStore(Iterator first, Iterator last) {
        for (; first != last; ++first) insert(*first);
    }
    // A copy holds its rules at addresses of its own.
    RuleStore(const RuleStore& other) : rules_(other.rules_), walkStale_(true) {}
    RuleStore& operator=(const RuleStore& other);
    RuleStore(RuleStore&&) noexcept = default;
    RuleStore& operator=(RuleStore&&) noexcept = default;

    // Adds the rule unless an equal one is held. Returns the held rule and whether it is new.
    std::pair<const WardrobeRule*, bool> insert(WardrobeRule rule);

    // The rules in order, as one array to walk: the wardrobe pass walks every rule for every hero
    // in every pass, and an array is read in the order it lies in memory, where the ordered set's
    // tree is not. Made once after the last change (the rule file is loaded once), so it is not
    // safe to call from two threads at once.
    std::span<const WardrobeRule* const> walk() const;

    bool contains(const WardrobeRule& rule) const { return rules_.contains(rule); }
    std::size_t size() const { return rules_.size(); }
    bool empty() const { return rules_.empty(); }
    void clear();
    void swap(RuleStore& other) noexcept;

    const_iterator begin() const { return rules_.begin(); }
    const_iterator end() const { return rules_.end(); }
    auto rbegin() const { return rules_.rbegin(); }
    auto rend() const { return rules_.rend(); }

    friend bool operator==(const RuleStore& a, const RuleStore& b) { return a.rules_ == b.rules_; }

private:
    std::set<WardrobeRule> rules_;
    mutable std::vector<const WardrobeRule*> walk_;  // rules_ in order; empty when stale
    mutable bool walkStale_ = false;
};

// The plug-in's one process-wide store, made at module load.
RuleStore& ruleStore();

}  // namespace vestaro
