// Decodes palette BMP files with a reader of our own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picture.h"

namespace vestaro::standin {

// True when the bytes begin with "BM".
bool hasBmpSignature(std::span<const std::uint8_t> bytes);

// Decodes a BMP of 1, 2, 4 or 8 bits per pixel, uncompressed (bottom-up or top-down) or RLE8 / RLE4
// coded (bottom-up), with an OS/2 1.x header, an OS/2 2.x header of any length from 16 to 64 bytes,
// a Windows info header or one of its larger successors. The palette holds the entries the file
// defines, at most 2^bits: a larger count in the header is cut to that, and an OS/2 1.x palette ends
// where the pixels begin. Indices are copied as they are, even past the palette's end. Anything else
// is refused: nothing is returned and `problem` says why, naming the cause (16, 24 or 32 bits per
// pixel, a JPEG or PNG inside, Huffman 1D, ...).
std::optional<Picture> decodeBmp(std::span<const std::uint8_t> bytes, std::string& problem);

// Decodes a true-colour BMP (24 bits per pixel, or 32 plain or with bit fields) into colours; other
// depths are decodeBmp's. Nothing is returned when it cannot, and `problem` says why.
std::optional<ColourPicture> decodeBmpColours(std::span<const std::uint8_t> bytes, std::string& problem);

}  // namespace vestaro::standin
