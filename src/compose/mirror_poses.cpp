#include "compose/mirror_poses.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "compose/pose_stamp.h"
#include "host/host_interface.h"
#include "host/palette_image.h"
#include "host/wide_vectors.h"

namespace vestaro {
namespace {

constexpr std::int32_t poseCount = VESTARO_POSE_IMAGE_COUNT / 2;

VESTARO_ALWAYS_INLINE std::uint64_t reversedBytes(std::uint64_t bytes) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_bswap64(bytes);
#else
    std::uint64_t reversed = 0;
    for (int i = 0; i < 8; ++i) reversed = (reversed << 8) | ((bytes >> (8 * i)) & 0xff);
    return reversed;
#endif
}

// Pose columns x.. of a row, in whole chunks of `chunk` bytes, each written reversed to mirrored
// columns width-1-x downwards; returns the first column not done. The two rows do not overlap. A
// chunk of 8 is one byte swap; a longer chunk is a loop of fixed length that the compiler turns into
// a vector byte shuffle where the target has one.
template <std::int32_t chunk>
VESTARO_ALWAYS_INLINE std::int32_t mirrorChunks(std::uint8_t* __restrict to,
                                                const std::uint8_t* __restrict from,
                                                std::int32_t x, std::int32_t width) {
    for (; x + chunk <= width; x += chunk) {
        if constexpr (chunk == 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, from + x, chunk);
            bytes = reversedBytes(bytes);
            std::memcpy(to + (width - x - chunk), &bytes, chunk);
        } else {
            for (std::int32_t k = 0; k < chunk; ++k) to[width - 1 - x - k] = from[x + k];
        }
    }
    return x;
}

// Pose columns firstColumn..width-1 of one row land in mirrored columns width-1-x. The baseline
// build has no byte shuffle and reverses eight bytes at a time; the wide build takes 32 and 16.
template <bool wide>
VESTARO_ALWAYS_INLINE void mirrorRow(std::uint8_t* to, const std::uint8_t* from,
                                     std::int32_t firstColumn, std::int32_t width) {
    std::int32_t x = firstColumn;
    if constexpr (wide) {
        x = mirrorChunks<32>(to, from, x, width);
        x = mirrorChunks<16>(to, from, x, width);
    }
    x = mirrorChunks<8>(to, from, x, width);
    mirrorChunks<1>(to, from, x, width);
}

template <bool wide>
VESTARO_ALWAYS_INLINE void mirrorInto(const PaletteImage& pose, PaletteImage& mirrored) {
    const std::int32_t width = pose.width;
    const std::int32_t height = pose.height;
    if (width <= 0 || height <= 0) return;

    // Pose column x lands in mirrored column width - 1 - x; only the columns that land inside the
    // mirrored image are copied, and only the rows both images have.
    const std::int32_t rows = std::min(height, mirrored.height);
    const std::int32_t firstColumn = std::max(0, width - mirrored.width);
    if (rows <= 0 || firstColumn >= width) return;

    // One image given as both pose and mirrored image: the order of the copy shows, and it is row
    // by row from the top, each row from left to right, one pixel at a time.
    const std::uint8_t* fromEnd = pixelAt(pose, 0, rows - 1) + width;
    const std::uint8_t* toEnd = pixelAt(mirrored, 0, rows - 1) + (width - firstColumn);
    const std::less<const std::uint8_t*> before;
    if (before(mirrored.pixels, fromEnd) && before(pose.pixels, toEnd)) {
        for (std::int32_t y = 0; y < rows; ++y) {
            const std::uint8_t* from = pixelAt(pose, 0, y);
            std::uint8_t* to = pixelAt(mirrored, 0, y);
            for (std::int32_t x = firstColumn; x < width; ++x) to[width - 1 - x] = from[x];
        }
        return;
    }

    // Rows are walked in order, each in runs of whole vectors. The rows' addresses are taken once:
    // every byte written could otherwise be the images' own records, to be read again.
    std::uint8_t* to = mirrored.pixels;
    const std::uint8_t* from = pose.pixels;
    const std::ptrdiff_t toStride = mirrored.width;
    const std::ptrdiff_t fromStride = width;
    // A pose as wide as a strip, the usual case, gets its row laid out at compile time.
    if (width == poseRowWidth && firstColumn == 0) {
        for (std::int32_t y = 0; y < rows; ++y, to += toStride, from += fromStride)
            mirrorRow<wide>(to, from, 0, poseRowWidth);
        return;
    }
    for (std::int32_t y = 0; y < rows; ++y, to += toStride, from += fromStride)
        mirrorRow<wide>(to, from, firstColumn, width);
}

template <bool wide>
VESTARO_ALWAYS_INLINE void mirrorAll(const HeroRecord& hero) {
    for (std::int32_t i = 0; i < poseCount; ++i) {
        const PaletteImage* pose = poseImage(hero, i);
        PaletteImage* mirrored = poseImage(hero, i + poseCount);
        if (pose == nullptr || mirrored == nullptr) continue;
        mirrorInto<wide>(*pose, *mirrored);
    }
}

void mirrorAllBaseline(const HeroRecord& hero) { mirrorAll<false>(hero); }

#if VESTARO_WIDE_VECTORS
VESTARO_TARGET_WIDE void mirrorAllWide(const HeroRecord& hero) { mirrorAll<true>(hero); }
#endif

}  // namespace

void mirrorPoses(HeroRecord& hero) {
#if VESTARO_WIDE_VECTORS
    if (wideVectorsAvailable()) {
        mirrorAllWide(hero);
        return;
    }
#endif
    mirrorAllBaseline(hero);
}

}  // namespace vestaro
