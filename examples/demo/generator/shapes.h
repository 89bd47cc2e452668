// Points and the shapes the demo art is made of, as tests of whether a point lies inside.
// All arithmetic is on integers, so every machine draws the very same pixels.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vestaro::demo {

struct Point {
    int x = 0;
    int y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend bool operator==(Point a, Point b) = default;
};

// The point `length` pixels away from `from` in the direction of `direction` (rounded).
Point along(Point from, Point direction, int length);

// The direction turned a quarter turn (clockwise on screen, where y grows downwards).
Point perpendicular(Point direction);

// Corners a and b included, in any order.
bool insideRect(Point p, Point a, Point b);

// The ellipse around `centre` with the half axes rx and ry.
bool insideEllipse(Point p, Point centre, int rx, int ry);

// Within width / 2 of the segment from a to b: a stroke with round ends.
bool nearSegment(Point p, Point a, Point b, int width);

// A simple polygon given by its corners in order; a point counts by the pixel centre it stands for.
class Polygon {
public:
    Polygon(std::initializer_list<Point> corners);
    bool contains(Point p) const;

private:
    std::vector<Point> corners_;
};

}  // namespace vestaro::demo
