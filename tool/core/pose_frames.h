// How the host plays a pose: its strip holds the frames side by side, left to right.
#pragma once

#include <cstdint>

#include "vestaro/host_binding.h"

namespace vestaro::tool {

inline constexpr std::int32_t framesPerPose = 3;
inline constexpr std::int32_t frameWidth = VESTARO_POSE_WIDTH / framesPerPose;
static_assert(frameWidth * framesPerPose == VESTARO_POSE_WIDTH, "a strip holds whole frames");

}  // namespace vestaro::tool
