// The most layers the tool lets the plug-in paint into one hero in a preview. Every layer costs a
// copy of 32 pose strips at every refresh, so a rule file of hundreds of thousands of rules that
// all match one hero would keep the pass (and the game) busy for minutes; a real outfit has a few
// dozen layers at most.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/party_member.h"

namespace vestaro::tool {

inline constexpr std::size_t maxLayersPerHero = 1024;

// What to tell when a party member of the analysis has more layers than the limit: "party
// position 0 (hero 1) would be painted with 550001 layers, more than ...".
std::optional<std::string> tooManyLayers(const std::vector<PartyMemberReport>& party);

}  // namespace vestaro::tool
