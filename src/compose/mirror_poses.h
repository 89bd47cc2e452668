// Rebuilds a hero's mirrored pose images from its poses.
#pragma once

#include "vestaro/host_binding.h"

namespace vestaro {

// For each pose i in 0..31, writes pose image i flipped left to right into image i + 32. A pair
// with a missing image, or a pose of width or height 0, is left alone. The mirrored image is
// addressed with its own size and written only inside it; when both have one size it is
// overwritten whole.
void mirrorPoses(HeroRecord& hero);

}  // namespace vestaro
