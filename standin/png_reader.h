// Decodes palette PNG files through libspng.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picture.h"

namespace vestaro::standin {

// True when the bytes begin with the eight-byte PNG signature.
bool hasPngSignature(std::span<const std::uint8_t> bytes);

// Decodes a palette PNG of bit depth 1, 2, 4 or 8, interlaced or not, into one index per pixel and
// its palette (with the alpha of tRNS, else opaque). Other colour types and damaged files are
// refused: nothing is returned and `problem` says why.
std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes, std::string& problem);

// As decodePng, into `picture`, whose pixel vector keeps the room it already has. On failure returns
// false with `problem` set; the picture's size and palette are then as they were, its pixel vector
// may hold anything.
bool decodePngInto(std::span<const std::uint8_t> bytes, Picture& picture, std::string& problem);

// True when the bytes begin as a PNG whose header says it is a palette image.
bool isPalettePng(std::span<const std::uint8_t> bytes);

// Decodes a PNG of any colour type and bit depth into colours (16-bit samples cut to 8, a tRNS
// colour made clear), under the same limits as decodePng. Leaves `indexed` unset.
std::optional<ColourPicture> decodePngColours(std::span<const std::uint8_t> bytes, std::string& problem);

}  // namespace vestaro::standin
