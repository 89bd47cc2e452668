// What `vestaro check` says about game.json itself: a table count it had to take from the ids
// present, and battler sets whose later poses show nothing.
#pragma once

#include "core/finding_list.h"
#include "game_data.h"

namespace vestaro::tool {

void addGameFileFindings(const standin::GameData& game, FindingList& findings);

}  // namespace vestaro::tool
