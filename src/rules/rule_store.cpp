#include "rules/rule_store.h"

#include <algorithm>

#include "rules/rule_order.h"

namespace vestaro {
namespace {

// Made when the module is loaded, before any callback, and destroyed last at unload: everything
// made later on first use is released before it.
RuleStore theRuleStore;

}  // namespace

RuleStore& ruleStore() { return theRuleStore; }

RuleStore::const_iterator RuleStore::find(const WardrobeRule& rule) const {
    const auto place = std::lower_bound(rules_.begin(), rules_.end(), rule);
    return place != rules_.end() && *place == rule ? place : rules_.end();
}

std::pair<RuleStore::const_iterator, bool> RuleStore::insert(WardrobeRule rule) {
    const auto place = std::lower_bound(rules_.begin(), rules_.end(), rule);
    if (place != rules_.end() && *place == rule) return {place, false};
    return {rules_.insert(place, std::move(rule)), true};
}

void RuleStore::insertAll(RuleBatch&& batch) {
    const std::vector<std::size_t> order = storeOrder(batch);
    std::vector<WardrobeRule> merged;
    merged.reserve(rules_.size() + batch.size());
    // The held rules are copied, so that the store is untouched until the merge has succeeded.
    auto held = rules_.cbegin();
    // The batch is read in the store's order, which is no order in memory: ask for each rule a
    // few steps ahead, so that its cache miss overlaps the work on those before it.
    constexpr std::size_t lookAhead = 8;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + lookAhead < order.size()) __builtin_prefetch(&batch[order[i + lookAhead]]);
        WardrobeRule& rule = batch[order[i]];
        while (held != rules_.cend() && *held < rule) merged.push_back(*held++);
        if (held != rules_.cend() && *held == rule) continue;
        if (!merged.empty() && merged.back() == rule) continue;
        merged.push_back(std::move(rule));
    }
    merged.insert(merged.end(), held, rules_.cend());
    rules_.swap(merged);
    batch.clear();
}

}  // namespace vestaro
