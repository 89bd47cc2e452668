/*
 * Draws into one 48 x 48 frame of a SheetCanvas. Every shape is a predicate over figure
 * coordinates, and fillWhere tests it once for each pixel of the frame after mapping that pixel
 * into the figure, so one loop both clips shapes to the frame and turns them for lying poses.
 */
#include "cell_pen.h"

#include <vector>

namespace vestaro::demo {

CellPen::CellPen(SheetCanvas& canvas, int left, int top, Orientation orientation)
    : canvas_(canvas), left_(left), top_(top), orientation_(orientation) {}

Point CellPen::toFigure(int column, int row) const {
    // Lying example: the frame's pixel (0, 0) maps to figure point (-14, 49), and column 47 of row
    // 14 maps to (0, 2); the ground row y = 46 lands in column 3.
    if (orientation_ == Orientation::Standing) {
        return {column, row};
    }
    // Lying on its back: the feet at the left, the head at the right, the back on the ground.
    return {row - 14, 49 - column};
}

void CellPen::fillWhere(const std::function<bool(Point)>& inside, Ink ink) {
    for (int row = 0; row < frameSize; ++row) {
        for (int column = 0; column < frameSize; ++column) {
            if (inside(toFigure(column, row))) {
                canvas_.set(left_ + column, top_ + row, ink);
            }
        }
    }
}

void CellPen::rect(Point a, Point b, Ink ink) {
    fillWhere([&](Point p) { return insideRect(p, a, b); }, ink);
}

void CellPen::ellipse(Point centre, int rx, int ry, Ink ink) {
    fillWhere([&](Point p) { return insideEllipse(p, centre, rx, ry); }, ink);
}

void CellPen::stroke(Point a, Point b, int width, Ink ink) {
    fillWhere([&](Point p) { return nearSegment(p, a, b, width); }, ink);
}

void CellPen::polygon(const Polygon& shape, Ink ink) {
    fillWhere([&](Point p) { return shape.contains(p); }, ink);
}

void CellPen::outline(Ink ink) {
    // A pixel is marked only when it is clear and a neighbour to its left, right, top or bottom is
    // drawn; pixels beyond the frame count as undrawn. Marking everything before painting is
    // needed, because painting during the scan would make each new outline pixel count as drawn
    // and spread the line over the rest of the frame.
    std::vector<bool> edge(static_cast<std::size_t>(frameSize * frameSize), false);
    const auto drawn = [&](int column, int row) {
        return column >= 0 && column < frameSize && row >= 0 && row < frameSize &&
               canvas_.at(left_ + column, top_ + row) != Ink::Clear;
    };
    for (int row = 0; row < frameSize; ++row) {
        for (int column = 0; column < frameSize; ++column) {
            if (!drawn(column, row) && (drawn(column - 1, row) || drawn(column + 1, row) ||
                                        drawn(column, row - 1) || drawn(column, row + 1))) {
                edge[static_cast<std::size_t>(row * frameSize + column)] = true;
            }
        }
    }
    for (int row = 0; row < frameSize; ++row) {
        for (int column = 0; column < frameSize; ++column) {
            if (edge[static_cast<std::size_t>(row * frameSize + column)]) {
                canvas_.set(left_ + column, top_ + row, ink);
            }
        }
    }
}

}  // namespace vestaro::demo
