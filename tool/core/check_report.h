// Everything `vestaro check` found out about a game folder, before the last of it is printed (the
// row listing is printed while the rule file is read).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/finding_list.h"
#include "game_data.h"
#include "core/rule_report.h"
#include "rules/rule_store.h"

namespace vestaro::tool {

struct PartyLayer {
    std::int32_t battlerSet = 0;
    const WardrobeRule* rule = nullptr;  // null: the hero's own battler set
};

struct PartyMemberReport {
    std::int32_t position = 0;
    std::int32_t heroId = 0;
    std::int32_t battlerSet = 0;  // the effective one
    standin::Equipment equipment;
    std::vector<PartyLayer> layers;  // bottom to top
};

struct CheckReport {
    std::string ruleFile;       // as the game maker names it
    bool ruleFileFound = false;
    RuleStore store;
    std::unique_ptr<RuleReport> rows;  // what the rows said; null when no rule file was read
    std::vector<PartyMemberReport> party;
    FindingList findings;

    explicit CheckReport(FindingList list = FindingList()) : findings(std::move(list)) {}
    CheckReport(const CheckReport&) = delete;  // layers point into the store
    CheckReport& operator=(const CheckReport&) = delete;

    // The rows that gave a stored rule, or null.
    const RuleLines* linesOf(const WardrobeRule& rule) const {
        return rows ? rows->linesOf(rule) : nullptr;
    }
};

}  // namespace vestaro::tool
