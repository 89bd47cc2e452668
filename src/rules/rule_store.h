// The ordered set of rules that the wardrobe pass walks.
#pragma once

#include <set>

#include "rules/wardrobe_rule.h"

namespace vestaro {

// Ordered by layer, slot, paintBattlerSet, heroBattlerSets, itemIds; an equal rule is held once.
using RuleStore = std::set<WardrobeRule>;

// The plug-in's one process-wide store, made at module load.
RuleStore& ruleStore();

}  // namespace vestaro
