// Palette images that own their pixels, for the pixel benchmarks.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "vestaro/host_binding.h"

namespace vestaro::bench {

// Keeps the pixel buffer and the PaletteImage that points into it together; copying is deleted so
// no second object shares that pointer.
class OwnedImage {
public:
    OwnedImage(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> pixels)
        : pixels_(std::move(pixels)) {
        // Pads with zero bytes or cuts the given pixels to width * height, so 144 x 48 holds 6,912
        // bytes; the sizes are multiplied as size_t.
        pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // Taken after the resize, which may move the buffer.
        image_.pixels = pixels_.data();
        image_.width = width;
        image_.height = height;
    }
    OwnedImage(std::int32_t width, std::int32_t height) : OwnedImage(width, height, {}) {}
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;

    PaletteImage& image() { return image_; }
    const PaletteImage& image() const { return image_; }

private:
    std::vector<std::uint8_t> pixels_;
    PaletteImage image_{};
};

}  // namespace vestaro::bench
