// What the tool sees in a game's battler sets and sheets that the plug-in never says: battler sets
// that paint nothing, missing and undecodable sheets, strips outside their sheet, palettes that
// differ from the hero's, indices past a palette's end, and poses where a rule's gear vanishes.
#pragma once

#include "core/game_analysis.h"
#include "standin_host.h"

namespace vestaro::tool {

// Surveys every battler set a hero or rule can paint through the bound host and adds what it finds
// to the analysis' findings. Needs the rule store and the party's layers; runs in the game folder.
void addSheetFindings(GameAnalysis& analysis, standin::StandinHost& host);

}  // namespace vestaro::tool
