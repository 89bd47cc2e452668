// The analysis behind `vestaro check`: the plug-in's own rule loader and layer decision, run over a
// game folder, plus what the tool can see that the plug-in never says (missing or undecodable sheets,
// strips outside their sheet, palettes that differ, poses where gear vanishes).
#pragma once

#include <filesystem>
#include <string>

#include "check/check_output.h"
#include "core/check_report.h"
#include "core/game_facts.h"
#include "game_data.h"
#include "standin_host.h"

namespace vestaro::tool {

// Runs inside the game folder, with the host bound (bindHost) to `host`, built from `game`.
// `rulesPath` is the file to read; `ruleFileName` is how findings name it. The row listing goes to
// `writer` while the file is read.
void analyseGame(const standin::GameData& game, standin::StandinHost& host,
                 const std::filesystem::path& rulesPath, const std::string& ruleFileName,
                 const GameFacts& facts, CheckWriter& writer, CheckReport& report);

// The same, for a caller that prints no row listing (the preview report).
void analyseGame(const standin::GameData& game, standin::StandinHost& host,
                 const std::filesystem::path& rulesPath, const std::string& ruleFileName,
                 CheckReport& report);

}  // namespace vestaro::tool
