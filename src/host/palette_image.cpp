#include "host/palette_image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "host/host_interface.h"
#include "host/wide_vectors.h"

namespace vestaro {
namespace {

// Copies one chunk of `chunk` bytes: a loop of fixed length that the compiler turns into vector
// compares and blends.
template <std::size_t chunk>
VESTARO_ALWAYS_INLINE void maskedCopyChunk(std::uint8_t* __restrict to,
                                           const std::uint8_t* __restrict from,
                                           std::uint8_t mask) {
    for (std::size_t k = 0; k < chunk; ++k) {
        const std::uint8_t s = from[k];
        to[k] = s == mask ? to[k] : s;
    }
}

// Copies `count` bytes from `from` to `to`, leaving out those equal to mask. The two runs do not
// overlap, so the bytes may go in any order. A store that straddles two cache lines costs two, so
// the destination is first brought to a multiple of the vector size; then come whole chunks of two
// vectors (which keeps more of them in flight), 16-byte chunks, and what is left one by one.
template <std::size_t vectorBytes>
VESTARO_ALWAYS_INLINE void maskedCopyRun(std::uint8_t* __restrict to,
                                         const std::uint8_t* __restrict from, std::size_t count,
                                         std::uint8_t mask) {
    constexpr std::size_t narrow = 16;
    std::size_t c = 0;
    if constexpr (vectorBytes > narrow) {
        const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(to) % vectorBytes;
        const std::size_t head = misalignment == 0 ? 0 : std::min(count, vectorBytes - misalignment);
        for (; c + narrow <= head; c += narrow) maskedCopyChunk<narrow>(to + c, from + c, mask);
        for (; c < head; ++c) maskedCopyChunk<1>(to + c, from + c, mask);
    }
    for (; c + 2 * vectorBytes <= count; c += 2 * vectorBytes)
        maskedCopyChunk<2 * vectorBytes>(to + c, from + c, mask);
    for (; c + narrow <= count; c += narrow) maskedCopyChunk<narrow>(to + c, from + c, mask);
    for (; c < count; ++c) maskedCopyChunk<1>(to + c, from + c, mask);
}

// The rectangle, which overlaps nothing it reads, row by row; or as one run when the rows lie back
// to back in both images (both as wide as the rectangle), as they do for a pose strip.
template <std::size_t vectorBytes>
VESTARO_ALWAYS_INLINE void maskedCopyRows(std::uint8_t* to, std::ptrdiff_t toStride,
                                          const std::uint8_t* from, std::ptrdiff_t fromStride,
                                          std::int32_t width, std::int32_t height,
                                          std::uint8_t mask) {
    const auto rowBytes = static_cast<std::size_t>(width);
    if (toStride == width && fromStride == width) {
        maskedCopyRun<vectorBytes>(to, from, rowBytes * static_cast<std::size_t>(height), mask);
        return;
    }
    for (std::int32_t r = 0; r < height; ++r, to += toStride, from += fromStride)
        maskedCopyRun<vectorBytes>(to, from, rowBytes, mask);
}

void maskedCopyRowsBaseline(std::uint8_t* to, std::ptrdiff_t toStride, const std::uint8_t* from,
                            std::ptrdiff_t fromStride, std::int32_t width, std::int32_t height,
                            std::uint8_t mask) {
    maskedCopyRows<16>(to, toStride, from, fromStride, width, height, mask);
}

#if VESTARO_WIDE_VECTORS
VESTARO_TARGET_WIDE void maskedCopyRowsWide(std::uint8_t* to, std::ptrdiff_t toStride,
                                            const std::uint8_t* from, std::ptrdiff_t fromStride,
                                            std::int32_t width, std::int32_t height,
                                            std::uint8_t mask) {
    maskedCopyRows<32>(to, toStride, from, fromStride, width, height, mask);
}
#endif

#if VESTARO_WIDEST_VECTORS
// Here the compiler turns each chunk into a byte compare into a mask register and a store under
// that mask.
VESTARO_TARGET_WIDEST void maskedCopyRowsWidest(std::uint8_t* to, std::ptrdiff_t toStride,
                                                const std::uint8_t* from, std::ptrdiff_t fromStride,
                                                std::int32_t width, std::int32_t height,
                                                std::uint8_t mask) {
    maskedCopyRows<64>(to, toStride, from, fromStride, width, height, mask);
}
#endif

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
#if VESTARO_WIDEST_VECTORS
    if (widestVectorsAvailable()) {
        maskedCopyRowsWidest(to, destination.width, from, source.width, width, height, mask);
        return;
    }
#endif
#if VESTARO_WIDE_VECTORS
    if (wideVectorsAvailable()) {
        maskedCopyRowsWide(to, destination.width, from, source.width, width, height, mask);
        return;
    }
#endif
    maskedCopyRowsBaseline(to, destination.width, from, source.width, width, height, mask);
}

void loadFile(PaletteImage& image, std::string_view path, bool firstFlag, bool secondFlag) {
    image.loadSetting = secondFlag ? 1 : 0;
    HostString* hostPath = toHostString(path);
    loadPicture(image, hostPath, firstFlag);
    releaseHostString(hostPath);
}

}  // namespace vestaro
