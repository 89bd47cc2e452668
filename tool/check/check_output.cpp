#include "check_output.h"

#include <string>

#include "game_names.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {
namespace {

std::string_view keywordOf(EquipSlot slot) {
    const auto index = static_cast<std::size_t>(slot);
    return index < slotKeywords.size() ? slotKeywords[index] : "?";
}

const char* outcomeText(RowOutcome outcome) {
    switch (outcome) {
        case RowOutcome::stored: return "stored";
        case RowOutcome::duplicate: return "duplicate";
        case RowOutcome::dropped: return "dropped";
        case RowOutcome::notRead: return "not read";
    }
    return "?";
}

std::string ids(const IdSet& set) {
    std::string text;
    for (const std::int32_t id : set) text += (text.empty() ? "" : ";") + std::to_string(id);
    return text;
}

std::string linesText(const std::vector<std::int64_t>& lines) {
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ", " : "") + std::to_string(lines[i]);
    return text;
}

std::string location(const Finding& finding) {
    std::string text = finding.file;
    if (finding.line) text += ":" + std::to_string(*finding.line);
    if (finding.line && finding.column) text += ":" + std::to_string(*finding.column);
    return text;
}

}  // namespace

void writeCheckText(const CheckReport& report, const standin::GameData& game, std::ostream& out) {
    out << "Rule file " << report.ruleFile;
    if (!report.ruleFileFound) {
        out << ": none\n";
    } else {
        out << ": " << report.rows.size() << (report.rows.size() == 1 ? " row" : " rows")
            << " after the header\n";
        for (const RowReport& row : report.rows)
            out << "  line " << row.line << ": " << row.reason << "\n";
    }

    out << "\nRules, in the order the plug-in walks them (bottom layer first):\n";
    if (report.rules.empty()) out << "  none\n";
    int number = 0;
    for (const StoredRule& stored : report.rules) {
        const WardrobeRule& rule = *stored.rule;
        out << "  " << ++number << ". layer " << rule.layer << ": battler set "
            << battlerSetText(game, rule.paintBattlerSet) << " on hero battler sets "
            << ids(rule.heroBattlerSets) << " wearing " << keywordOf(rule.slot) << " "
            << ids(rule.itemIds) << " (" << linesText(stored.lines) << ")\n";
    }

    out << "\nParty:\n";
    if (report.party.empty()) out << "  nobody\n";
    for (const PartyMemberReport& member : report.party) {
        const standin::Equipment& e = member.equipment;
        out << "  position " << member.position << ": hero " << heroText(game, member.heroId)
            << ", battler set " << battlerSetText(game, member.battlerSet) << "\n"
            << "    wears weapon " << e.weapon << ", shield " << e.shield << ", armor " << e.armor
            << ", helmet " << e.helmet << ", accessory " << e.accessory << "\n"
            << "    layers, bottom to top:\n";
        for (const PartyLayer& layer : member.layers) {
            out << "      " << battlerSetText(game, layer.battlerSet);
            if (layer.rule == nullptr) {
                out << ": own battler set\n";
            } else {
                out << ": layer " << layer.rule->rule->layer << ", "
                    << keywordOf(layer.rule->rule->slot) << " rule of "
                    << linesText(layer.rule->lines) << "\n";
            }
        }
    }

    std::size_t errors = 0;
    for (const Finding& finding : report.findings) errors += finding.severity == Severity::error;
    const std::size_t warnings = report.findings.size() - errors;
    out << "\nFindings: ";
    if (report.findings.empty()) {
        out << "none\n";
        return;
    }
    out << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning\n" : " warnings\n");
    for (const Finding& finding : report.findings) {
        out << "  " << location(finding) << ": "
            << (finding.severity == Severity::error ? "error: " : "warning: ") << finding.message
            << "\n";
        if (!finding.hint.empty()) out << "    what to do: " << finding.hint << "\n";
    }
}

nlohmann::json checkJson(const CheckReport& report) {
    using nlohmann::json;
    json rules = json::array();
    for (const StoredRule& stored : report.rules) {
        const WardrobeRule& rule = *stored.rule;
        rules.push_back({{"layer", rule.layer},
                         {"slot", std::string(keywordOf(rule.slot))},
                         {"paintBattlerSet", rule.paintBattlerSet},
                         {"heroBattlerSets", rule.heroBattlerSets},
                         {"itemIds", rule.itemIds},
                         {"lines", stored.lines}});
    }
    json rows = json::array();
    for (const RowReport& row : report.rows)
        rows.push_back({{"line", row.line}, {"outcome", outcomeText(row.outcome)}, {"reason", row.reason}});
    json party = json::array();
    for (const PartyMemberReport& member : report.party) {
        json layers = json::array();
        json layerRules = json::array();
        for (const PartyLayer& layer : member.layers) {
            layers.push_back(layer.battlerSet);
            layerRules.push_back(layer.rule == nullptr ? json(nullptr) : json(layer.rule->lines));
        }
        const standin::Equipment& e = member.equipment;
        party.push_back({{"position", member.position},
                         {"hero", member.heroId},
                         {"battlerSet", member.battlerSet},
                         {"equipment",
                          {{"weapon", e.weapon}, {"shield", e.shield}, {"armor", e.armor},
                           {"helmet", e.helmet}, {"accessory", e.accessory}}},
                         {"layers", layers},
                         {"layerRuleLines", layerRules}});
    }
    json findings = json::array();
    for (const Finding& finding : report.findings) {
        findings.push_back({{"severity", finding.severity == Severity::error ? "error" : "warning"},
                            {"file", finding.file},
                            {"line", finding.line ? json(*finding.line) : json(nullptr)},
                            {"column", finding.column ? json(*finding.column) : json(nullptr)},
                            {"message", finding.message},
                            {"hint", finding.hint}});
    }
    return {{"ruleFile", report.ruleFile}, {"ruleFileFound", report.ruleFileFound},
            {"rules", rules},             {"rows", rows},
            {"party", party},             {"findings", findings}};
}

}  // namespace vestaro::tool
