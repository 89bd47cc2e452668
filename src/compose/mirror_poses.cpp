#include "compose/mirror_poses.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "host/host_interface.h"
#include "host/palette_image.h"

namespace vestaro {
namespace {

// Reverses the eight bytes at `from` into the eight at `to`.
void reverse8(std::uint8_t* to, const std::uint8_t* from) {
    std::uint64_t bytes;
    std::memcpy(&bytes, from, 8);
    bytes = __builtin_bswap64(bytes);
    std::memcpy(to, &bytes, 8);
}

// Pose columns firstColumn..width-1 of one row land in mirrored columns width-1-x. The two rows do
// not overlap. Sixteen columns at a time are two byte swaps of eight (twice as fast as one swap per
// step); the rest go one by one.
void mirrorRow(std::uint8_t* __restrict to, const std::uint8_t* __restrict from,
               std::int32_t firstColumn, std::int32_t width) {
    constexpr std::int32_t chunk = 16;
    std::int32_t x = firstColumn;
    for (; x + chunk <= width; x += chunk) {
        reverse8(to + (width - x - 8), from + x);
        reverse8(to + (width - x - 16), from + x + 8);
    }
    for (; x < width; ++x) to[width - 1 - x] = from[x];
}

void mirrorInto(const PaletteImage& pose, PaletteImage& mirrored) {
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
    for (std::int32_t y = 0; y < rows; ++y)
        mirrorRow(pixelAt(mirrored, 0, y), pixelAt(pose, 0, y), firstColumn, width);
}

}  // namespace

void mirrorPoses(HeroRecord& hero) {
    for (std::int32_t i = 0; i < VESTARO_POSE_COUNT; ++i) {
        const PaletteImage* pose = poseImage(hero, i);
        PaletteImage* mirrored = poseImage(hero, i + VESTARO_POSE_COUNT);
        if (pose == nullptr || mirrored == nullptr) continue;
        mirrorInto(*pose, *mirrored);
    }
}

}  // namespace vestaro
