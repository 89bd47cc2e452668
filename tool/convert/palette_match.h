// A picture of any colour type painted with the indices of a sheet's palette: what `vestaro convert`
// writes. Index 0 is the plug-in's transparent index, so clear pixels and pixels of entry 0's colour
// both take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture.h"

namespace vestaro::tool {

// A colour of the picture that the palette lacks, where it first occurs and what stands in for it.
struct UnmatchedColour {
    PaletteColor colour;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int64_t pixels = 0;
    std::uint8_t nearest = 0;  // the index that stands in: the closest colour, or 0 for a mostly clear pixel
};

struct PaletteMatch {
    standin::Picture picture;                // the palette's entries; every pixel an index into them
    std::vector<UnmatchedColour> unmatched;  // in order of first occurrence, at most maxListedColours
    std::int64_t unmatchedPixels = 0;        // of every colour the palette lacks, listed or not
    bool moreUnmatched = false;              // colours past the listed ones lack an entry too
};

// So many colours the palette lacks are listed; a photograph has thousands.
inline constexpr std::size_t maxListedColours = 64;

// Each pixel of `source` as an index of `palette`'s first `paletteSize` entries: a pixel with
// alpha 0 or the colour of entry 0 is 0; an opaque pixel takes the first entry of its colour, and
// a pixel of a palette picture keeps its own index where that entry has its colour. Any other
// pixel (a colour the palette lacks, or half clear) takes its nearest entry and is counted in
// `unmatched`.
PaletteMatch matchToPalette(const standin::ColourPicture& source, const standin::Palette& palette,
                            std::int32_t paletteSize);

}  // namespace vestaro::tool
