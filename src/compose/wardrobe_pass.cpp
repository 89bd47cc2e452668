#include "compose/wardrobe_pass.h"

#include <cstdint>

#include "compose/layer_plan.h"
#include "compose/mirror_poses.h"
#include "compose/pose_stamp.h"
#include "host/host_interface.h"
#include "host/palette_image.h"
#include "rules/rule_store.h"

namespace vestaro {
namespace {

void clearPoses(const HeroRecord& hero) {
    for (std::int32_t p = 0; p < posesPerBattlerSet; ++p)
        if (PaletteImage* image = poseImage(hero, p)) clear(*image);
}

}  // namespace

void applyWardrobe() {
    // Each sheet the party needs is loaded once in the pass, and every working image goes back to
    // the host when the pass ends.
    SheetCache sheets;
    for (std::int32_t position = 0; position < VESTARO_PARTY_SIZE; ++position) {
        HeroRecord* hero = partyMember(position);
        if (hero == nullptr) continue;
        clearPoses(*hero);
        for (const PlannedLayer& layer : planLayers(outfitOf(*hero), ruleStore()))
            stampBattlerSet(layer.battlerSet, *hero, sheets);
        mirrorPoses(*hero);
    }
}

}  // namespace vestaro
