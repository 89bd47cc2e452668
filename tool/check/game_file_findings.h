// What `vestaro check` says about game.json itself: a table count it had to take from the ids
// present, and battler sets whose later poses show nothing.
#pragma once

#include <vector>

#include "check/finding.h"
#include "game_data.h"

namespace vestaro::tool {

void addGameFileFindings(const standin::GameData& game, std::vector<Finding>& findings);

}  // namespace vestaro::tool
