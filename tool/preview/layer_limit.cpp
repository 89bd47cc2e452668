#include "preview/layer_limit.h"

#include "compose/layer_plan.h"
#include "game_data.h"

namespace vestaro::tool {

std::optional<std::string> tooManyLayers(standin::StandinHost& host, const RuleStore& store) {
    for (std::int32_t position = 0; position < static_cast<std::int32_t>(standin::maxPartySize);
         ++position) {
        const HeroRecord* hero = host.partyMember(position);
        if (hero == nullptr) continue;
        const std::size_t layers = planLayers(outfitOf(*hero), store).size();
        if (layers > maxLayersPerHero)
            return "party position " + std::to_string(position) + " (hero " +
                   std::to_string(hero->heroId) + ") would be painted with " +
                   std::to_string(layers) + " layers, more than the " +
                   std::to_string(maxLayersPerHero) +
                   " vestaro paints: the plug-in would copy every one of them at every battle "
                   "start; keep one rule per piece of gear";
    }
    return std::nullopt;
}

}  // namespace vestaro::tool
