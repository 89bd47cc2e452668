#include "host/palette_image.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "host/host_interface.h"

namespace vestaro {
namespace {

// Copies `count` bytes from `from` to `to`, leaving out those equal to mask. The two runs do not
// overlap, so the bytes may go in any order: whole chunks of a fixed length, which the compiler
// turns into vector compares and blends, then what is left one by one.
void maskedCopyRun(std::uint8_t* __restrict to, const std::uint8_t* __restrict from,
                   std::size_t count, std::uint8_t mask) {
    constexpr std::size_t chunk = 32;
    std::size_t c = 0;
    for (; c + chunk <= count; c += chunk) {
        for (std::size_t k = 0; k < chunk; ++k) {
            const std::uint8_t s = from[c + k];
            to[c + k] = s == mask ? to[c + k] : s;
        }
    }
    for (; c < count; ++c) {
        const std::uint8_t s = from[c];
        to[c] = s == mask ? to[c] : s;
    }
}

}  // namespace

void clear(PaletteImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.pixels == nullptr) return;
    std::memset(image.pixels, 0,
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
}

void blit(PaletteImage& destination, std::int32_t x, std::int32_t y, const PaletteImage& source,
          std::int32_t srcX, std::int32_t srcY, std::int32_t width, std::int32_t height,
          std::uint8_t mask) {
    if (width <= 0 || height <= 0) return;
    std::uint8_t* to = pixelAt(destination, x, y);
    const std::uint8_t* from = pixelAt(source, srcX, srcY);
    const std::uint8_t* toEnd = pixelAt(destination, x, y + height - 1) + width;
    const std::uint8_t* fromEnd = pixelAt(source, srcX, srcY + height - 1) + width;

    // Within one image the rectangles may overlap: then the order of the copy shows, and it is
    // row by row from the top, each row from left to right, one pixel at a time.
    const std::less<const std::uint8_t*> before;
    if (before(to, fromEnd) && before(from, toEnd)) {
        for (std::int32_t r = 0; r < height; ++r) {
            const std::uint8_t* fromRow = pixelAt(source, srcX, srcY + r);
            std::uint8_t* toRow = pixelAt(destination, x, y + r);
            for (std::int32_t c = 0; c < width; ++c) {
                const std::uint8_t s = fromRow[c];
                toRow[c] = s == mask ? toRow[c] : s;
            }
        }
        return;
    }
    // Rows that lie back to back in both images (both as wide as the rectangle, as for a pose
    // strip) are one run.
    const auto rowBytes = static_cast<std::size_t>(width);
    if (destination.width == width && source.width == width) {
        maskedCopyRun(to, from, rowBytes * static_cast<std::size_t>(height), mask);
        return;
    }
    for (std::int32_t r = 0; r < height; ++r, to += destination.width, from += source.width)
        maskedCopyRun(to, from, rowBytes, mask);
}

void loadFile(PaletteImage& image, std::string_view path, bool firstFlag, bool secondFlag) {
    image.loadSetting = secondFlag ? 1 : 0;
    HostString* hostPath = toHostString(path);
    loadPicture(image, hostPath, firstFlag);
    releaseHostString(hostPath);
}

}  // namespace vestaro
