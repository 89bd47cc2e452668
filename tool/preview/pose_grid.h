// A hero's 64 pose images as one picture: an 8 x 8 grid of cells of the binding's pose size.
#pragma once

#include <cstdint>

#include "core/pose_frames.h"
#include "picture.h"
#include "vestaro/host_binding.h"

namespace vestaro::tool {

inline constexpr std::int32_t gridColumns = 8;
inline constexpr std::int32_t gridRows = VESTARO_POSE_IMAGE_COUNT / gridColumns;
inline constexpr std::int32_t cellWidth = VESTARO_POSE_WIDTH;
inline constexpr std::int32_t cellHeight = VESTARO_POSE_HEIGHT;
inline constexpr std::int32_t minScale = 1;
inline constexpr std::int32_t maxScale = 8;

static_assert(gridRows * gridColumns == VESTARO_POSE_IMAGE_COUNT, "the grid holds whole rows");

// Pose image k fills the cell at column k mod 8, row k div 8 (so the mirrored images form the lower
// half), enlarged `scale` times by pixel repetition, in the palette of the hero's pose images.
// Cells of missing images, and parts of a cell an image does not cover, are index 0. Index 0 is
// transparent (its palette entry's alpha is 0).
standin::Picture poseGrid(const HeroRecord& hero, std::int32_t scale);

}  // namespace vestaro::tool
