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

constexpr std::int32_t partySize = 4;

void clearPoses(const HeroRecord& hero) {
    for (std::int32_t p = 0; p < posesPerBattlerSet; ++p)
        if (PaletteImage* image = poseImage(hero, p)) clear(*image);
}

}  // namespace

void applyWardrobe() {
    for (std::int32_t position = 0; position < partySize; ++position) {
        HeroRecord* hero = partyMember(position);
        if (hero == nullptr) continue;
        clearPoses(*hero);
        for (const PlannedLayer& layer : planLayers(outfitOf(*hero), ruleStore()))
            stampBattlerSet(layer.battlerSet, *hero);
        mirrorPoses(*hero);
    }
}

}  // namespace vestaro
