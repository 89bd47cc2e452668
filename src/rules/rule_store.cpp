#include "rules/rule_store.h"

namespace vestaro {
namespace {

// Made when the module is loaded, before any callback, and destroyed last at unload: everything
// made later on first use is released before it.
RuleStore theRuleStore;

}  // namespace

RuleStore& RuleStore::operator=(const RuleStore& other) {
    if (this != &other) {
        rules_ = other.rules_;
        walk_.clear();
        walkStale_ = true;
    }
    return *this;
}

std::pair<const WardrobeRule*, bool> RuleStore::insert(WardrobeRule rule) {
    const auto [held, isNew] = rules_.insert(std::move(rule));
    if (isNew) walkStale_ = true;
    return {&*held, isNew};
}

std::span<const WardrobeRule* const> RuleStore::walk() const {
    if (walkStale_) {
        walk_.clear();
        walk_.reserve(rules_.size());
        for (const WardrobeRule& rule : rules_) walk_.push_back(&rule);
        walkStale_ = false;
    }
    return walk_;
}

void RuleStore::clear() {
    rules_.clear();
    walk_.clear();
    walkStale_ = false;
}

void RuleStore::swap(RuleStore& other) noexcept {
    rules_.swap(other.rules_);
    walk_.swap(other.walk_);
    std::swap(walkStale_, other.walkStale_);
}

RuleStore& ruleStore() { return theRuleStore; }

}  // namespace vestaro
