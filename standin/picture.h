// A decoded palette picture: one palette index per pixel and the file's palette.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "vestaro/host_binding.h"

namespace vestaro::standin {

// Pictures larger than this in either direction are refused.
inline constexpr std::int32_t maxPictureSide = 16384;
// And pictures of more pixels than this (4096 x 4096, 16 MiB at one byte per pixel): a whole battler
// set of 32 poses is 144 x 1536. The limit is checked against the size a file declares, before any
// pixel is decoded, so that a small file claiming a huge picture costs nothing.
inline constexpr std::int64_t maxPictureSquareSide = 4096;
inline constexpr std::int64_t maxPicturePixels = maxPictureSquareSide * maxPictureSquareSide;

using Palette = std::array<PaletteColor, VESTARO_PALETTE_SIZE>;

// Every entry black and opaque: what a palette entry is until a file defines it.
constexpr Palette opaqueBlackPalette() {
    Palette palette{};
    for (PaletteColor& color : palette) color.alpha = 255;
    return palette;
}

struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> indices;               // width * height, row-major, row 0 first
    Palette palette = opaqueBlackPalette();          // unused entries are black, opaque
    std::int32_t paletteSize = 0;                    // entries the file defined
};

// A picture of any colour type as colours: red, green, blue, alpha per pixel. A palette picture
// keeps its indices and palette beside them, so that a copy onto the same palette keeps its indices
// even where two entries share a colour.
struct ColourPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<PaletteColor> pixels;                // width * height, row-major, row 0 first
    std::optional<Picture> indexed;                  // set for a palette picture
};

}  // namespace vestaro::standin
