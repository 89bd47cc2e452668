// The sheet loads of the party's battle start: the plug-in's pass keeps the sheets it loads while
// they fit its budget, and past it loads a sheet again each time a layer asks for one it let go.
// Every load is a pause the player feels at every battle start, which `check` warns of (V213).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/finding_list.h"
#include "core/party_member.h"
#include "core/pose_survey.h"
#include "vestaro/host_binding.h"

namespace vestaro::tool {

// How many times the plug-in's pass loads each sheet file (by the path its probe finds) at a battle
// start of the party: its own sheet cache and stamp run over the party's layers against the
// survey's sheet sizes, without a pixel decoded or copied. `host` is the host bound now, whose
// battler sets the pass reads; it is bound again afterwards. Runs in the game folder.
std::map<std::string, std::int64_t> battleStartLoads(const std::vector<PartyMemberReport>& party,
                                                     SheetSurvey& survey, const VestaroHostTable& host);

// V213 when a battle start of the party loads some sheet more than once; else none.
FindingList battleStartLoadFindings(const std::vector<PartyMemberReport>& party, SheetSurvey& survey,
                                    const VestaroHostTable& host);

}  // namespace vestaro::tool
