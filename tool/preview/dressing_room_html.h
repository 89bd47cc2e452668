// The dressing room page: the form that chooses a body and an item for each slot, the stage, the
// layers and the notes, which its one script fills from the data the page holds. Until its script
// runs it says what it is and links the wardrobe; its Content-Security-Policy lets it load nothing
// but its script and pictures from the report folder.
#pragma once

#include <string>

#include "preview/dressing_room_model.h"

namespace vestaro::tool {

// Every picture pixel on the stage is shown as a square of this many CSS pixels: two poses side
// by side still fit a phone's width.
inline constexpr int dressingRoomZoom = 3;

// The page; pictures and the script are named relative to the page's folder.
std::string dressingRoomHtml(const DressingRoomPage& page);

// The data the script reads, as JSON safe inside the page's data block.
std::string dressingRoomData(const DressingRoomPage& page);

}  // namespace vestaro::tool
