// Every pose sheet of the demo game, drawn in memory.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace vestaro::demo {

struct DemoSheet {
    std::string name;  // the file name without folder and extension, as the game refers to it
    standin::Picture picture;
};

// Each sheet is 144 pixels wide and holds one row of 48 pixels for each pose row, top to bottom:
// idle, attack, cast, hurt, dead, victory, defend, walk. All share one palette.
std::vector<DemoSheet> makeDemoSheets();

}  // namespace vestaro::demo
