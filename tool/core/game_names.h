// How the tool names a game's heroes and battler sets: the id, then the name game.json gives.
#pragma once

#include <cstdint>
#include <string>

#include "game_data.h"

namespace vestaro::tool {

// ` "Name"` with the name printable, or nothing for an empty name.
std::string quotedName(const std::string& name);

// `5 "Red Cloak"`, or `5 (not in battlerSets)`.
std::string battlerSetText(const standin::GameData& game, std::int32_t id);

// `1 "Aldric"`.
std::string heroText(const standin::GameData& game, std::int32_t heroId);

}  // namespace vestaro::tool
