// The wardrobe pass: rebuilds the battle poses of the whole party from what each member wears.
#pragma once

namespace vestaro {

// For each party position 0..3 that holds a hero: clears pose images 0..31, paints the planned
// layers (planLayers over the rule store) from the bottom up, then rebuilds the mirrored images.
void applyWardrobe();

}  // namespace vestaro
