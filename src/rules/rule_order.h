// The store's order of many rules at once.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/rule_batch.h"

namespace vestaro {

// The positions of the batch's rules in ascending order (layer, slot, paintBattlerSet,
// heroBattlerSets, itemIds); equal rules come side by side. A comparison sort of a large file's
// rules costs several times reading the file, so the three integer fields go through a radix sort,
// and only rules that agree in all three are compared whole.
std::vector<std::size_t> storeOrder(const RuleBatch& batch);

}  // namespace vestaro
