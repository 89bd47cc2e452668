// A palette image of random pixels that owns them, for comparing pixel loops with their
// one-pixel-at-a-time statements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vestaro/host_binding.h"

namespace vestaro::fake {

struct RandomImage {
    std::vector<std::uint8_t> pixels;
    PaletteImage record{};

    // Each pixel is what `draw()` gives.
    template <typename Draw>
    RandomImage(std::int32_t width, std::int32_t height, Draw draw)
        : pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        for (std::uint8_t& pixel : pixels) pixel = draw();
        record.pixels = pixels.data();
        record.width = width;
        record.height = height;
    }
    // A copy owns a copy of the pixels, and its record points at them.
    RandomImage(const RandomImage& other) : pixels(other.pixels), record(other.record) {
        record.pixels = pixels.data();
    }
    RandomImage& operator=(const RandomImage&) = delete;
};

}  // namespace vestaro::fake
