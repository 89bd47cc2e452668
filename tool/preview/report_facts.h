// Turns the analysis of a game into the facts the preview report shows for each party member: its
// layers with the rule lines that painted them, and the findings that concern it.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "core/game_analysis.h"
#include "preview/report_model.h"

namespace vestaro::tool {

// The findings (indices into `findings`) that concern a party member: those about a rule line whose
// hero battler sets hold the member's battler set (stored, duplicate or dropped rows alike), and
// those about a sheet of a battler set it is painted with.
std::vector<std::size_t> findingsOfMember(const GameAnalysis& analysis,
                                          const std::vector<Finding>& findings,
                                          const PartyMemberReport& member);

// The member facts, the findings sorted between members and the whole game, and the rule lines
// the page links to, taken from the rule file's bytes as the analysis read them. Items a what-if
// option changed are marked.
Report gatherReport(const GameAnalysis& analysis);

// A rule line the pages show is cut to this many bytes.
inline constexpr std::size_t maxShownRuleLineLength = 300;

// The given lines of a rule file's bytes (1-based, lines end at LF as the rule loader reads them),
// each text cut to `maxLength` bytes.
std::vector<RuleLine> ruleLinesOf(std::string_view bytes, const std::set<std::int64_t>& lines,
                                  std::size_t maxLength);

}  // namespace vestaro::tool
