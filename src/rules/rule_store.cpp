#include "rules/rule_store.h"

namespace vestaro {
namespace {

// Made when the module is loaded, before any callback, and destroyed last at unload: everything
// made later on first use is released before it.
RuleStore theRuleStore;

}  // namespace

RuleStore& ruleStore() { return theRuleStore; }

}  // namespace vestaro
