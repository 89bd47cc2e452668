// How `vestaro check` prints its report: grouped text for people, one JSON object for tools.
#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

#include "check_report.h"
#include "game_data.h"

namespace vestaro::tool {

void writeCheckText(const CheckReport& report, const standin::GameData& game, std::ostream& out);

// Members `rules`, `rows`, `party` and `findings`, as other tools rely on them.
nlohmann::json checkJson(const CheckReport& report);

}  // namespace vestaro::tool
