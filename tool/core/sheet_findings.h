// What the tool sees in a game's battler sets and sheets that the plug-in never says: battler sets
// that paint nothing, missing and undecodable sheets, strips outside their sheet, palettes that
// differ from the hero's, and indices past a palette's end.
#pragma once

#include <vector>

#include "core/finding_list.h"
#include "core/party_member.h"
#include "core/pose_survey.h"
#include "core/rule_report.h"
#include "game_data.h"
#include "rules/rule_store.h"
#include "standin_host.h"

namespace vestaro::tool {

// Surveys every battler set a hero or rule can paint through the bound host, once the party's
// layers are planned, and returns what it finds. `rows` gave the rules of `store` (null when no rule
// file was read). Runs in the game folder.
FindingList sheetFindings(const standin::GameData& game, const std::vector<PartyMemberReport>& party,
                          const RuleStore& store, const RuleReport* rows, SheetSurvey& survey,
                          standin::StandinHost& host);

}  // namespace vestaro::tool
