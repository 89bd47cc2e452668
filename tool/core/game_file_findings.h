// What `vestaro check` says about game.json itself: a table count it had to take from the ids
// present, and battler sets whose later poses show nothing.
#pragma once

#include "core/finding_list.h"
#include "game_data.h"

namespace vestaro::tool {

FindingList gameFileFindings(const standin::GameData& game);

}  // namespace vestaro::tool
