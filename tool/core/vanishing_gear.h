// Gear that vanishes in some poses: a rule's battler set paints nothing in poses where the hero
// battler sets it is painted on do, so the gear comes and goes as the hero moves. Worn by a hero in
// the party, the player sees it blink.
#pragma once

#include <vector>

#include "core/finding_list.h"
#include "core/party_member.h"
#include "core/pose_survey.h"
#include "core/rule_report.h"
#include "game_data.h"
#include "rules/rule_store.h"

namespace vestaro::tool {

// Compares every rule's gear with each hero battler set it names, pose by pose, once the party's
// layers are planned. `rows` gave the rules of `store`. Runs in the game folder.
FindingList vanishingGearFindings(const RuleReport& rows, const RuleStore& store,
                                  const std::vector<PartyMemberReport>& party, const standin::GameData& game,
                                  SheetSurvey& survey);

}  // namespace vestaro::tool
