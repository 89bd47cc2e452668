/*
 * Checks each party member's layer count against maxLayersPerHero. tooManyLayers returns a message
 * naming the first member, in party order, that has too many layers, and nothing when every member
 * fits.
 */
#include "preview/layer_limit.h"

namespace vestaro::tool {

std::optional<std::string> tooManyLayers(const std::vector<PartyMemberReport>& party) {
    for (const PartyMemberReport& member : party) {
        const std::size_t layers = member.layers.size();
        // A count equal to the limit passes.
        if (layers > maxLayersPerHero)
            return "party position " + std::to_string(member.position) + " (hero " +
                   std::to_string(member.heroId) + ") would be painted with " +
                   std::to_string(layers) + " layers, more than the " +
                   std::to_string(maxLayersPerHero) +
                   " vestaro paints: the plug-in would copy every one of them at every battle "
                   "start; keep one rule per piece of gear";
    }
    return std::nullopt;
}

}  // namespace vestaro::tool
