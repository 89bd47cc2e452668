// Decodes uncompressed palette BMP files with a reader of our own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picture.h"

namespace vestaro::standin {

// True when the bytes begin with "BM".
bool hasBmpSignature(std::span<const std::uint8_t> bytes);

// Decodes an uncompressed (BI_RGB) BMP of 1, 4 or 8 bits per pixel, bottom-up or top-down, with an
// OS/2 core header, an info header or one of its larger successors. Indices are copied as they are,
// even past the palette's end. Anything else is refused: nothing is returned and `problem` says why.
std::optional<Picture> decodeBmp(std::span<const std::uint8_t> bytes, std::string& problem);

}  // namespace vestaro::standin
