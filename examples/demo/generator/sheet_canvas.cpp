/*
 * Holds one palette byte per pixel, row by row, all zero at start; at and set read and write index
 * y * width + x unchecked, so x must lie in 0..width-1 and y in 0..height-1.
 */
#include "sheet_canvas.h"

#include <cstddef>

namespace vestaro::demo {

SheetCanvas::SheetCanvas(int width, int height)
    : width_(width),
      height_(height),
      indices_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

Ink SheetCanvas::at(int x, int y) const {
    return static_cast<Ink>(indices_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                     static_cast<std::size_t>(x)]);
}

void SheetCanvas::set(int x, int y, Ink ink) {
    indices_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        static_cast<std::uint8_t>(ink);
}

}  // namespace vestaro::demo
