// Puts rules into the plug-in's rule store for a scope, and empties it again afterwards.
#pragma once

#include <vector>

#include "rules/rule_store.h"

namespace vestaro::bench {

class RulesInStore {
public:
    explicit RulesInStore(const std::vector<WardrobeRule>& rules) {
        ruleStore().clear();
        ruleStore().insert(rules.begin(), rules.end());
    }
    RulesInStore(const std::vector<WardrobeRule>& rules, const std::vector<WardrobeRule>& more)
        : RulesInStore(rules) {
        ruleStore().insert(more.begin(), more.end());
    }
    ~RulesInStore() { ruleStore().clear(); }
    RulesInStore(const RulesInStore&) = delete;
    RulesInStore& operator=(const RulesInStore&) = delete;
};

}  // namespace vestaro::bench
