// The pixels of one pose sheet being drawn: one palette index per pixel, all clear at start.
#pragma once

#include <cstdint>
#include <vector>

#include "demo_palette.h"

namespace vestaro::demo {

class SheetCanvas {
public:
    SheetCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Ink at(int x, int y) const;
    void set(int x, int y, Ink ink);
    const std::vector<std::uint8_t>& indices() const { return indices_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> indices_;
};

}  // namespace vestaro::demo
