#include "shapes.h"

#include <cmath>
#include <cstdlib>

namespace vestaro::demo {

Point along(Point from, Point direction, int length) {
    // sqrt and one division are exactly rounded everywhere, so the result is the same on every machine.
    const double norm = std::sqrt(static_cast<double>(direction.x * direction.x + direction.y * direction.y));
    if (norm == 0.0) {
        return from;
    }
    const auto step = [&](int component) {
        return static_cast<int>(std::lround(static_cast<double>(component * length) / norm));
    };
    return {from.x + step(direction.x), from.y + step(direction.y)};
}

Point perpendicular(Point direction) { return {-direction.y, direction.x}; }

bool insideRect(Point p, Point a, Point b) {
    const auto between = [](int v, int lo, int hi) {
        return lo <= hi ? lo <= v && v <= hi : hi <= v && v <= lo;
    };
    return between(p.x, a.x, b.x) && between(p.y, a.y, b.y);
}

bool insideEllipse(Point p, Point centre, int rx, int ry) {
    if (rx <= 0 || ry <= 0) {
        return p == centre;
    }
    const std::int64_t dx = p.x - centre.x;
    const std::int64_t dy = p.y - centre.y;
    const std::int64_t rx2 = std::int64_t{rx} * rx;
    const std::int64_t ry2 = std::int64_t{ry} * ry;
    // The extra rx * ry rounds the outline outwards, so small ellipses do not look square.
    return dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2 + std::int64_t{rx} * ry;
}

bool nearSegment(Point p, Point a, Point b, int width) {
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    const std::int64_t vx = p.x - a.x;
    const std::int64_t vy = p.y - a.y;
    const std::int64_t along2 = dx * dx + dy * dy;
    const std::int64_t dot = vx * dx + vy * dy;
    const std::int64_t w2 = std::int64_t{width} * width;  // compared with four times the squared distance
    if (along2 == 0 || dot <= 0) {
        return 4 * (vx * vx + vy * vy) <= w2;
    }
    if (dot >= along2) {
        const std::int64_t ex = p.x - b.x;
        const std::int64_t ey = p.y - b.y;
        return 4 * (ex * ex + ey * ey) <= w2;
    }
    // Squared distance to the line is |v|^2 - dot^2 / |d|^2; multiplied through by |d|^2.
    return 4 * ((vx * vx + vy * vy) * along2 - dot * dot) <= w2 * along2;
}

Polygon::Polygon(std::initializer_list<Point> corners) : corners_(corners) {}

bool Polygon::contains(Point p) const {
    // Crossing count in doubled coordinates: the pixel centre (2x + 1, 2y + 1) never lies on a corner.
    const std::int64_t px = 2 * std::int64_t{p.x} + 1;
    const std::int64_t py = 2 * std::int64_t{p.y} + 1;
    bool inside = false;
    const std::size_t n = corners_.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const std::int64_t xi = 2 * std::int64_t{corners_[i].x};
        const std::int64_t yi = 2 * std::int64_t{corners_[i].y};
        const std::int64_t xj = 2 * std::int64_t{corners_[j].x};
        const std::int64_t yj = 2 * std::int64_t{corners_[j].y};
        if ((yi > py) == (yj > py)) {
            continue;
        }
        // Does the edge cross the horizontal ray to the right of p? Compare px with the crossing's x.
        const std::int64_t lhs = (px - xi) * (yj - yi);
        const std::int64_t rhs = (xj - xi) * (py - yi);
        if (yj > yi ? lhs < rhs : lhs > rhs) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace vestaro::demo
