// Decodes the run-length coded pixel streams of BMP files (RLE8 and RLE4).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vestaro::standin {

// Decodes `stream`, RLE8 when `bitsPerPixel` is 8 and RLE4 when it is 4, into `indices`: width *
// height indices, row 0 on top. The stream starts at the bottom row, as the format defines it;
// pixels that it never sets are 0 (transparent).
//
// Every code is bounds-checked against the picture, and nothing outside it is ever written:
// - a run, coded or absolute, that goes past the right edge is clipped there; so is every later
//   pixel of that row, until an end-of-line code;
// - a delta that moves past the right edge does the same; one that moves past the top row ends the
//   picture (the codes that follow are read, and draw nothing).
// These are clipped rather than refused because writers produce them in sound files (an RLE4 run
// of an even length that ends half a byte past an odd width), and because every pixel inside the
// picture is then still exactly what the stream says.
// A stream that ends before it has reached the end of the top row, in the middle of a code or
// without its end-of-bitmap code, is refused: that is a cut file, and drawing its missing rows as
// transparent would hide the damage. Once there, no code could draw a pixel, and a missing
// end-of-bitmap code or a cut code loses nothing. On refusal returns false with `problem` set, and `indices`
// is left as it was: the stream is followed once without drawing before the picture's memory is
// taken, since a few damaged bytes may declare a large picture: a 1 KiB file declaring 2304 x 13312
// is refused in microseconds this way, against 0.4 s when its picture is zeroed first.
bool decodeBmpRle(std::span<const std::uint8_t> stream, unsigned bitsPerPixel, std::size_t width,
                  std::size_t height, std::vector<std::uint8_t>& indices, std::string& problem);

}  // namespace vestaro::standin
