// Turns what `vestaro check` found about a game into the facts the preview report shows for each
// party member: its layers with the rule lines that painted them, and the findings that concern it.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "core/check_report.h"
#include "game_data.h"
#include "preview/report_model.h"

namespace vestaro::tool {

// The findings (indices into `findings`) that concern a party member: those about the rule lines
// that name the member's battler set (stored rules, and the rows of `lines` whose hero battler sets
// hold it, such as dropped ones), and those about the sheets of the battler sets it is painted with.
std::vector<std::size_t> findingsOfMember(const CheckReport& report,
                                          const std::vector<Finding>& findings,
                                          const PartyMemberReport& member,
                                          const standin::GameData& game,
                                          const std::vector<RuleLine>& lines);

// The member facts, the findings sorted between members and the whole game, and the referenced
// rule lines read from `rulesPath`. `before` is the party as game.json has it, before any what-if
// change, so that changed items can be marked.
Report gatherReport(const CheckReport& check, const standin::GameData& game,
                    const std::array<std::optional<standin::PartyEntry>, standin::maxPartySize>& before,
                    const std::filesystem::path& rulesPath);

// The given lines of a file (1-based, lines end at LF as the rule loader reads them), each text cut
// to `maxLength` bytes, with the hero battler sets of its column as the loader reads them.
std::vector<RuleLine> readLines(const std::filesystem::path& file, const std::set<std::int64_t>& lines,
                                std::size_t maxLength);

}  // namespace vestaro::tool
