// The wardrobe page's facts, from the one analysis of the game: the bodies (hero battler sets a
// rule names and that have poses, the party's first), every rule that can paint on each, grouped
// by slot, the order the plug-in paints each layer in, and the findings that concern each cell.
#pragma once

#include <cstdint>

#include "core/game_analysis.h"
#include "preview/wardrobe_model.h"

namespace vestaro::tool {

// The most cells a page holds; the rest are counted. A rule file within its size limit may name
// millions of hero battler sets.
inline constexpr std::int64_t wardrobeCellLimit = 1000;

// The page without its pictures, which the painting names.
WardrobePage gatherWardrobe(const GameAnalysis& analysis);

}  // namespace vestaro::tool
