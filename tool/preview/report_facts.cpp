#include "preview/report_facts.h"

#include <algorithm>
#include <fstream>

#include "core/game_facts.h"
#include "core/game_names.h"
#include "rules/equip_slot.h"
#include "rules/id_list.h"
#include "rules/rule_loader.h"
#include "rules/row_reader.h"
#include "preview/what_if.h"

namespace vestaro::tool {
namespace {

constexpr std::size_t maxShownLineLength = 300;

// Sheet findings name the file the way the host does: "BattleCharSet\" + name + extension.
bool aboutSheetOf(const Finding& finding, const standin::BattlerSetEntry& set) {
    for (const standin::PoseEntry& pose : set.poses) {
        if (pose.sheet.empty()) continue;
        const std::string prefix = "BattleCharSet\\" + pose.sheet + ".";
        if (finding.file.rfind(prefix, 0) == 0 &&
            finding.file.find('\\', prefix.size()) == std::string::npos)
            return true;
    }
    return false;
}

std::string ruleText(const WardrobeRule& rule) {
    const auto slot = static_cast<std::size_t>(rule.slot);
    const std::string_view keyword = slot < slotKeywords.size() ? slotKeywords[slot] : "?";
    return "layer " + std::to_string(rule.layer) + ", " + std::string(keyword);
}

}  // namespace

std::vector<std::size_t> findingsOfMember(const CheckReport& report,
                                          const std::vector<Finding>& findings,
                                          const PartyMemberReport& member,
                                          const standin::GameData& game,
                                          const std::vector<RuleLine>& lines) {
    std::set<std::int64_t> ruleLines;
    for (const WardrobeRule& rule : report.store) {
        const RuleLines* stored = report.linesOf(rule);
        if (stored == nullptr || !rule.heroBattlerSets.contains(member.battlerSet)) continue;
        ruleLines.insert(stored->first);
        ruleLines.insert(stored->later.begin(), stored->later.end());
    }
    for (const RuleLine& line : lines)
        if (line.heroBattlerSets.contains(member.battlerSet)) ruleLines.insert(line.line);
    std::vector<const standin::BattlerSetEntry*> sets;
    for (const PartyLayer& layer : member.layers)
        if (const standin::BattlerSetEntry* set = game.findBattlerSet(layer.battlerSet))
            sets.push_back(set);

    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& finding = findings[i];
        const bool aboutRule = finding.file == report.ruleFile && finding.line &&
                               ruleLines.contains(*finding.line);
        const bool aboutSheet = std::any_of(sets.begin(), sets.end(), [&](const auto* set) {
            return aboutSheetOf(finding, *set);
        });
        if (aboutRule || aboutSheet) found.push_back(i);
    }
    return found;
}

std::vector<RuleLine> readLines(const std::filesystem::path& file, const std::set<std::int64_t>& lines,
                                std::size_t maxLength) {
    std::vector<RuleLine> result;
    if (lines.empty()) return result;
    std::ifstream in(file, std::ios::binary);
    if (!in) return result;
    std::int64_t number = 0;
    std::string text;
    for (bool more = true; more && result.size() < lines.size();) {
        more = readLine(in, text);
        ++number;
        if (!more && text.empty()) break;
        if (!lines.contains(number)) continue;
        RuleLine line{number, text.substr(0, maxLength) + (text.size() > maxLength ? "..." : ""), {}};
        std::vector<std::string_view> fields;
        if (number > 1 && cutFields(text, fields, heroBattlerSetsColumn + 1) > heroBattlerSetsColumn)
            line.heroBattlerSets = parseIdList(fields[heroBattlerSetsColumn]);
        result.push_back(std::move(line));
    }
    return result;
}

Report gatherReport(const CheckReport& check, const standin::GameData& game,
                    const std::array<std::optional<standin::PartyEntry>, standin::maxPartySize>& before,
                    const std::filesystem::path& rulesPath) {
    Report report;
    const GameFacts facts(game);
    report.ruleFile = check.ruleFile;
    report.findings = check.findings.sorted();
    // The lines the page links to: those of the findings and those that painted a layer.
    std::set<std::int64_t> linked;
    for (const Finding& finding : report.findings)
        if (finding.file == check.ruleFile && finding.line) linked.insert(*finding.line);
    for (const PartyMemberReport& member : check.party)
        for (const PartyLayer& layer : member.layers)
            if (layer.rule != nullptr)
                if (const RuleLines* lines = check.linesOf(*layer.rule)) linked.insert(lines->first);
    report.ruleLines = readLines(rulesPath, linked, maxShownLineLength);
    std::vector<bool> concernsSomeone(report.findings.size(), false);

    for (const PartyMemberReport& member : check.party) {
        ReportMember shown;
        shown.position = member.position;
        shown.heroId = member.heroId;
        const standin::HeroEntry* hero = game.findHero(member.heroId);
        shown.name = hero != nullptr ? hero->name : "";
        shown.battlerSet = battlerSetText(game, member.battlerSet);

        const auto& earlier = before[static_cast<std::size_t>(member.position)];
        const std::vector<SlotItem> now = slotItems(member.equipment);
        const std::vector<SlotItem> then =
            earlier ? slotItems(earlier->equipment) : std::vector<SlotItem>{};
        for (std::size_t s = 0; s < now.size(); ++s) {
            ReportEquipment item{std::string(now[s].slot), now[s].item, {}, {}};
            if (const GameFacts::Item* listed = facts.item(now[s].item)) item.name = listed->name;
            if (s < then.size() && then[s].item != now[s].item)
                item.change = "was " + itemText(&facts, then[s].item);
            shown.equipment.push_back(std::move(item));
        }

        for (const PartyLayer& layer : member.layers) {
            ReportLayer shownLayer{battlerSetText(game, layer.battlerSet), std::nullopt, {}};
            if (layer.rule != nullptr) {
                shownLayer.ruleText = ruleText(*layer.rule);
                if (const RuleLines* lines = check.linesOf(*layer.rule))
                    shownLayer.ruleLine = lines->first;
            }
            shown.layers.push_back(std::move(shownLayer));
        }
        shown.findings = findingsOfMember(check, report.findings, member, game, report.ruleLines);
        for (const std::size_t i : shown.findings) concernsSomeone[i] = true;
        report.members.push_back(std::move(shown));
    }
    for (std::size_t p = 0; p < standin::maxPartySize; ++p)
        if (std::none_of(check.party.begin(), check.party.end(),
                         [&](const PartyMemberReport& m) { return m.position == static_cast<std::int32_t>(p); }))
            report.emptyPositions.push_back(static_cast<std::int32_t>(p));

    for (std::size_t i = 0; i < report.findings.size(); ++i)
        if (!concernsSomeone[i]) report.gameFindings.push_back(i);
    return report;
}

}  // namespace vestaro::tool
