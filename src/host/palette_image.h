// Pixel operations on the host's palette images, and picture loading through the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vestaro/host_binding.h"

namespace vestaro {

// Every pixel becomes index 0; size and palette stay.
void clear(PaletteImage& image);

// The location of pixel (x, y). Checks no bounds: the caller keeps (x, y) inside the image.
inline std::uint8_t* pixelAt(PaletteImage& image, std::int32_t x, std::int32_t y) {
    return image.pixels + static_cast<std::ptrdiff_t>(y) * image.width + x;
}
inline const std::uint8_t* pixelAt(const PaletteImage& image, std::int32_t x, std::int32_t y) {
    return image.pixels + static_cast<std::ptrdiff_t>(y) * image.width + x;
}

// Copies the width x height rectangle at (srcX, srcY) of source to (x, y) of destination, leaving
// out source pixels equal to mask. Checks no bounds: the caller keeps both rectangles inside.
void blit(PaletteImage& destination, std::int32_t x, std::int32_t y, const PaletteImage& source,
          std::int32_t srcX, std::int32_t srcY, std::int32_t width, std::int32_t height,
          std::uint8_t mask);

// Stores secondFlag in loadSetting, then has the host load the picture at path into the image.
void loadFile(PaletteImage& image, std::string_view path, bool firstFlag, bool secondFlag);

}  // namespace vestaro
