// Draws into one 48 x 48 frame of a pose sheet, in the figure's own coordinates: a standing figure
// is drawn as it is, a lying one is the standing drawing turned a quarter turn onto its back.
// Nothing is ever drawn outside the frame.
#pragma once

#include <functional>

#include "demo_palette.h"
#include "shapes.h"
#include "sheet_canvas.h"

namespace vestaro::demo {

inline constexpr int frameSize = 48;

enum class Orientation { Standing, Lying };

class CellPen {
public:
    // The frame whose top left corner is at (left, top) of the canvas.
    CellPen(SheetCanvas& canvas, int left, int top, Orientation orientation);

    // Paints every pixel of the frame whose point in figure coordinates passes `inside`.
    void fillWhere(const std::function<bool(Point)>& inside, Ink ink);

    void rect(Point a, Point b, Ink ink);
    void ellipse(Point centre, int rx, int ry, Ink ink);
    void stroke(Point a, Point b, int width, Ink ink);
    void polygon(const Polygon& shape, Ink ink);

    // Surrounds everything drawn in the frame with a one-pixel line, so each sheet's shapes read
    // clearly over whatever lies below them.
    void outline(Ink ink);

private:
    Point toFigure(int column, int row) const;

    SheetCanvas& canvas_;
    int left_;
    int top_;
    Orientation orientation_;
};

}  // namespace vestaro::demo
