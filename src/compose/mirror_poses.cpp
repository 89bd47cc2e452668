#include "compose/mirror_poses.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "host/host_interface.h"
#include "host/palette_image.h"

namespace vestaro {
namespace {

// Sixteen pixels as one SSE2 register (the x86 baseline of every build, README.md): four lanes of
// four bytes, or eight of two.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using Halves = std::uint16_t __attribute__((vector_size(16)));

// Pose columns firstColumn..width-1 of one row land in mirrored columns width-1-x. The two rows do
// not overlap. Sixteen columns at a time are reversed in a register: the lanes in reverse order,
// then the bytes within each lane. Written with shifts and a lane shuffle because a byte shuffle
// or a 64-bit byte swap has no quick SSE2 form in a 32-bit build; the rest go one by one.
void mirrorRow(std::uint8_t* __restrict to, const std::uint8_t* __restrict from,
               std::int32_t firstColumn, std::int32_t width) {
    constexpr std::int32_t chunk = 16;
    std::int32_t x = firstColumn;
    for (; x + chunk <= width; x += chunk) {
        Lanes lanes;
        std::memcpy(&lanes, from + x, chunk);
        lanes = __builtin_shufflevector(lanes, lanes, 3, 2, 1, 0);
        lanes = (lanes << 16) | (lanes >> 16);
        Halves halves = std::bit_cast<Halves>(lanes);
        halves = (halves << 8) | (halves >> 8);
        std::memcpy(to + (width - x - chunk), &halves, chunk);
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
