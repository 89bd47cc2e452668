// Draws a hero's bare body: the battler set that every gear layer is painted around.
#pragma once

#include "cell_pen.h"
#include "demo_palette.h"
#include "figure_pose.h"

namespace vestaro::demo {

enum class HairStyle { Short, Long, Bearded };

struct BodyLook {
    Ink hair;
    HairStyle hairStyle;
    Ink clothes;
    Ink clothesShade;
    bool robe;  // a robe down to the feet instead of a tunic and trousers
};

void drawBody(CellPen& pen, const FigurePose& pose, const BodyLook& look);

}  // namespace vestaro::demo
