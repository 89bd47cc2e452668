#include "compose/mirror_poses.h"

#include <algorithm>
#include <cstdint>

#include "host/host_interface.h"
#include "host/palette_image.h"

namespace vestaro {
namespace {

constexpr std::int32_t poseCount = VESTARO_POSE_IMAGE_COUNT / 2;

void mirrorInto(const PaletteImage& pose, PaletteImage& mirrored) {
    const std::int32_t width = pose.width;
    const std::int32_t height = pose.height;
    if (width <= 0 || height <= 0) return;

    // Pose column x lands in mirrored column width - 1 - x; only the columns that land inside the
    // mirrored image are copied, and only the rows both images have.
    const std::int32_t rows = std::min(height, mirrored.height);
    const std::int32_t firstColumn = std::max(0, width - mirrored.width);
    for (std::int32_t y = 0; y < rows; ++y) {
        const std::uint8_t* from = pixelAt(pose, 0, y);
        std::uint8_t* to = pixelAt(mirrored, 0, y);
        for (std::int32_t x = firstColumn; x < width; ++x) to[width - 1 - x] = from[x];
    }
}

}  // namespace

void mirrorPoses(HeroRecord& hero) {
    for (std::int32_t i = 0; i < poseCount; ++i) {
        const PaletteImage* pose = poseImage(hero, i);
        PaletteImage* mirrored = poseImage(hero, i + poseCount);
        if (pose == nullptr || mirrored == nullptr) continue;
        mirrorInto(*pose, *mirrored);
    }
}

}  // namespace vestaro
