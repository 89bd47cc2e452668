// Draws the pieces of gear, each on its own sheet, where a figure of the matching build wears it.
// Only the gear is drawn; everything else stays clear, so the layers below show through.
#pragma once

#include "cell_pen.h"
#include "figure_pose.h"

namespace vestaro::demo {

// Under the body: a cloak hanging from the shoulders, blown out behind the back.
void drawCloak(CellPen& pen, const FigurePose& pose, Ink cloth, Ink fold);

// Over the body.
void drawPlateArmour(CellPen& pen, const FigurePose& pose);
void drawChainMail(CellPen& pen, const FigurePose& pose);
void drawLeatherVest(CellPen& pen, const FigurePose& pose);

void drawSteelHelm(CellPen& pen, const FigurePose& pose);
void drawPointedHat(CellPen& pen, const FigurePose& pose);
void drawHood(CellPen& pen, const FigurePose& pose);

// In the far hand.
void drawLongSword(CellPen& pen, const FigurePose& pose);
void drawMace(CellPen& pen, const FigurePose& pose);
void drawStaff(CellPen& pen, const FigurePose& pose);
void drawDagger(CellPen& pen, const FigurePose& pose);

// On the near arm.
void drawKiteShield(CellPen& pen, const FigurePose& pose);
void drawRoundShield(CellPen& pen, const FigurePose& pose);

}  // namespace vestaro::demo
