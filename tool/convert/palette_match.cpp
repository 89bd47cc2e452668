#include "convert/palette_match.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace vestaro::tool {
namespace {

// A half-clear pixel below this alpha is taken as clear, at or above it as its colour.
constexpr std::uint8_t halfClear = 128;
// The nearest entries found are remembered for so many colours at most: a picture of millions of
// colours is matched in bounded memory, only more slowly.
constexpr std::size_t maxRememberedColours = std::size_t{1} << 16;

std::uint32_t rgbKey(const PaletteColor& c) {
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

std::uint32_t rgbaKey(const PaletteColor& c) { return (rgbKey(c) << 8) | c.alpha; }

bool sameRgb(const PaletteColor& a, const PaletteColor& b) { return rgbKey(a) == rgbKey(b); }

class PaletteLookup {
public:
    PaletteLookup(const standin::Palette& palette, std::int32_t size) : palette_(palette), size_(size) {
        // The first entry of a colour wins; entry 0 is the transparent index and never a colour.
        for (std::int32_t i = size - 1; i >= 1; --i) exact_[rgbKey(palette[static_cast<std::size_t>(i)])] =
            static_cast<std::uint8_t>(i);
    }

    // The entry of exactly this colour, or -1.
    int exact(const PaletteColor& colour) const {
        if (sameRgb(colour, palette_[0])) return 0;
        const auto found = exact_.find(rgbKey(colour));
        return found == exact_.end() ? -1 : found->second;
    }

    // The entry closest to the colour by squared distance in red, green and blue; 0 for a palette
    // of no other entry.
    std::uint8_t nearest(const PaletteColor& colour) {
        const auto remembered = nearest_.find(rgbKey(colour));
        if (remembered != nearest_.end()) return remembered->second;
        std::uint8_t best = 0;
        std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
        for (std::int32_t i = 1; i < size_; ++i) {
            const PaletteColor& entry = palette_[static_cast<std::size_t>(i)];
            const std::int64_t dr = entry.red - colour.red, dg = entry.green - colour.green,
                               db = entry.blue - colour.blue;
            const std::int64_t distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<std::uint8_t>(i);
            }
        }
        if (nearest_.size() < maxRememberedColours) nearest_.emplace(rgbKey(colour), best);
        return best;
    }

private:
    const standin::Palette& palette_;
    std::int32_t size_;
    std::unordered_map<std::uint32_t, std::uint8_t> exact_;
    std::unordered_map<std::uint32_t, std::uint8_t> nearest_;
};

}  // namespace

PaletteMatch matchToPalette(const standin::ColourPicture& source, const standin::Palette& palette,
                            std::int32_t paletteSize) {
    const std::int32_t size = std::clamp<std::int32_t>(paletteSize, 1, VESTARO_PALETTE_SIZE);
    PaletteLookup lookup(palette, size);
    PaletteMatch match;
    match.picture.width = source.width;
    match.picture.height = source.height;
    match.picture.palette = palette;
    match.picture.paletteSize = size;
    match.picture.indices.resize(source.pixels.size());
    std::unordered_map<std::uint32_t, std::size_t> listed;  // colour -> its place in `unmatched`

    const std::size_t width = static_cast<std::size_t>(source.width);
    for (std::size_t at = 0; at < source.pixels.size(); ++at) {
        const PaletteColor& colour = source.pixels[at];
        std::uint8_t& index = match.picture.indices[at];
        if (colour.alpha == 0) {
            index = 0;
            continue;
        }
        if (source.indexed) {
            const std::uint8_t own = source.indexed->indices[at];
            if (own < size && colour.alpha == 255 && sameRgb(palette[own], colour)) {
                index = own;
                continue;
            }
        }
        const int exact = colour.alpha == 255 ? lookup.exact(colour) : -1;
        if (exact >= 0) {
            index = static_cast<std::uint8_t>(exact);
            continue;
        }
        index = colour.alpha < halfClear ? 0 : lookup.nearest(colour);
        ++match.unmatchedPixels;
        const auto found = listed.find(rgbaKey(colour));
        if (found != listed.end()) {
            ++match.unmatched[found->second].pixels;
        } else if (match.unmatched.size() < maxListedColours) {
            listed.emplace(rgbaKey(colour), match.unmatched.size());
            match.unmatched.push_back({colour, static_cast<std::int32_t>(at % width),
                                       static_cast<std::int32_t>(at / width), 1, index});
        } else {
            match.moreUnmatched = true;
        }
    }
    return match;
}

}  // namespace vestaro::tool
