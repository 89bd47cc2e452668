// The dressing room's facts: the wardrobe's bodies, every item a slot can be given (nothing, the
// items game.json lists for it and the ids rules name in it), and the rules and dropped rows that
// name the bodies. Gathered in two steps, since the analysis is gone before the wardrobe's pictures
// are painted: the facts from the analysis, then the pictures from the painted wardrobe.
#pragma once

#include <cstdint>

#include "core/game_analysis.h"
#include "preview/dressing_room_model.h"
#include "preview/wardrobe_model.h"

namespace vestaro::tool {

// The most items one slot offers; the rest are counted. A rule within the line limit can name
// thousands of ids.
inline constexpr std::int64_t dressingRoomItemLimit = 1000;

// The page without its pictures. `wardrobe` is the wardrobe gathered from the same analysis: its
// bodies are the room's, and a rule is on the room's page for the bodies it has cells on.
DressingRoomPage gatherDressingRoom(const GameAnalysis& analysis, const WardrobePage& wardrobe);

// Names the wardrobe's pictures in the page, and what each cell says about its layer.
void pictureDressingRoom(DressingRoomPage& page, const WardrobePage& painted);

}  // namespace vestaro::tool
