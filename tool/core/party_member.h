// A party member as the analysis sees it: who it is, what it wears, and the layers the plug-in's
// layer plan paints into it.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data.h"
#include "rules/rule_store.h"

namespace vestaro::tool {

struct PartyLayer {
    std::int32_t battlerSet = 0;
    const WardrobeRule* rule = nullptr;  // null: the hero's own battler set
};

struct PartyMemberReport {
    std::int32_t position = 0;
    std::int32_t heroId = 0;
    std::int32_t battlerSet = 0;  // the effective one
    standin::Equipment equipment;
    std::vector<PartyLayer> layers;  // bottom to top
};

}  // namespace vestaro::tool
