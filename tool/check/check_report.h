// Everything `vestaro check` found out about a game folder, before it is printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finding.h"
#include "game_data.h"
#include "rule_report.h"
#include "rules/rule_store.h"

namespace vestaro::tool {

struct StoredRule {
    const WardrobeRule* rule = nullptr;
    std::vector<std::int64_t> lines;  // the rows that gave it
};

struct PartyLayer {
    std::int32_t battlerSet = 0;
    const StoredRule* rule = nullptr;  // null: the hero's own battler set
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
    std::vector<StoredRule> rules;  // in the order the plug-in walks them
    std::vector<RowReport> rows;
    std::vector<PartyMemberReport> party;
    std::vector<Finding> findings;

    CheckReport() = default;
    CheckReport(const CheckReport&) = delete;  // rules and layers point into the store
    CheckReport& operator=(const CheckReport&) = delete;
};

}  // namespace vestaro::tool
