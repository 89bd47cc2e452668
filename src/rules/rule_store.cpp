/*
 * Holds the process-wide rule set and, on demand, a flat copy of it in walk order. Any change to
 * the set drops the cached walk, and the next walk() rebuilds it from the set.
 */
#include "rules/rule_store.h"

namespace vestaro {
namespace {

// Made when the module is loaded, before any callback, and destroyed last at unload: everything
// made later on first use is released before it.
RuleStore theRuleStore;

}  // namespace

RuleWalk::RuleWalk(const std::set<WardrobeRule>& rules) {
    steps_.reserve(rules.size() + 1);
    held_.reserve(rules.size());
    for (const WardrobeRule& rule : rules) {
        // itemIds stays 0 until the hero ids are appended, then marks where the items start.
        Step step{rule.layer, rule.slot, ids_.size(), 0};
        ids_.insert(ids_.end(), rule.heroBattlerSets.begin(), rule.heroBattlerSets.end());
        step.itemIds = ids_.size();
        ids_.insert(ids_.end(), rule.itemIds.begin(), rule.itemIds.end());
        steps_.push_back(step);
        held_.push_back(&rule);
    }
    // Closing step, so that the last rule's items end at steps_[i + 1].heroIds. For one rule with
    // 2 hero sets and 3 items, the steps' offsets are {0, 2} and then {5, 5}.
    steps_.push_back({0, noSlot, ids_.size(), ids_.size()});
}

RuleStore& RuleStore::operator=(const RuleStore& other) {
    if (this != &other) {
        rules_ = other.rules_;
        // The cached walk points at this store's old rules, so it is dropped rather than copied.
        walk_.reset();
    }
    return *this;
}

std::pair<const WardrobeRule*, bool> RuleStore::insert(WardrobeRule rule) {
    const auto [held, isNew] = rules_.insert(std::move(rule));
    // A duplicate leaves the set unchanged, so the walk stays valid.
    if (isNew) walk_.reset();
    return {&*held, isNew};
}

const RuleWalk& RuleStore::walk() const {
    if (walk_ == nullptr) walk_ = std::make_unique<const RuleWalk>(rules_);
    return *walk_;
}

void RuleStore::clear() {
    rules_.clear();
    walk_.reset();
}

void RuleStore::swap(RuleStore& other) noexcept {
    rules_.swap(other.rules_);
    walk_.swap(other.walk_);
}

RuleStore& ruleStore() { return theRuleStore; }

}  // namespace vestaro
