/*
 * Turns a GameAnalysis into the Report that the pages render. It holds one ReportMember per party
 * member with its equipment, layers and findings, the positions left empty, the findings about no
 * member, and the text of each rule line the page links to. Findings are sorted once. Members and
 * gameFindings refer to them by index into report.findings, so that order must not change after
 * gathering.
 */
#include "preview/report_facts.h"

#include <algorithm>
#include <string>

#include "core/game_names.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {
namespace {

std::string ruleText(const WardrobeRule& rule) {
    const auto slot = static_cast<std::size_t>(rule.slot);
    // A slot outside the keyword table shows as "?" rather than reading past the table.
    const std::string_view keyword = slot < slotKeywords.size() ? slotKeywords[slot] : "?";
    return "layer " + std::to_string(rule.layer) + ", " + std::string(keyword);
}

// The sheets of every battler set the member is painted with, as game.json names them.
std::set<std::string, std::less<>> sheetsOf(const standin::GameData& game,
                                            const PartyMemberReport& member) {
    std::set<std::string, std::less<>> sheets;
    // Poses with no sheet name are skipped, and a layer whose battler set game.json lacks adds
    // nothing.
    for (const PartyLayer& layer : member.layers)
        if (const standin::BattlerSetEntry* set = game.findBattlerSet(layer.battlerSet))
            for (const standin::PoseEntry& pose : set->poses)
                if (!pose.sheet.empty()) sheets.insert(pose.sheet);
    return sheets;
}

std::vector<ReportEquipment> equipmentOf(const GameAnalysis& analysis,
                                         const PartyMemberReport& member) {
    // partyBefore is indexed by position and may be empty there; in that case no slot gets a
    // change note.
    const auto& earlier = analysis.partyBefore[static_cast<std::size_t>(member.position)];
    const std::vector<SlotItem> now = slotItems(member.equipment);
    const std::vector<SlotItem> then = earlier ? slotItems(earlier->equipment) : std::vector<SlotItem>{};
    std::vector<ReportEquipment> equipment;
    for (std::size_t s = 0; s < now.size(); ++s) {
        ReportEquipment item{std::string(now[s].slot), now[s].item, {}, {}};
        if (const GameFacts::Item* listed = analysis.facts.item(now[s].item)) item.name = listed->name;
        // A slot is marked as changed only when it exists in both lists and its item differs; the
        // note names the earlier item.
        if (s < then.size() && then[s].item != now[s].item)
            item.change = "was " + itemText(&analysis.facts, then[s].item);
        equipment.push_back(std::move(item));
    }
    return equipment;
}

ReportMember memberOf(const GameAnalysis& analysis, const PartyMemberReport& member) {
    ReportMember shown;
    shown.position = member.position;
    shown.heroId = member.heroId;
    const standin::HeroEntry* hero = analysis.game.findHero(member.heroId);
    shown.name = hero != nullptr ? hero->name : "";
    shown.battlerSet = battlerSetText(analysis.game, member.battlerSet);
    shown.equipment = equipmentOf(analysis, member);
    for (const PartyLayer& layer : member.layers) {
        ReportLayer shownLayer{battlerSetText(analysis.game, layer.battlerSet), std::nullopt, {}};
        if (layer.rule != nullptr) {
            shownLayer.ruleText = ruleText(*layer.rule);
            // A layer links to the first line of its rule; a layer with no rule keeps no rule text
            // and no line.
            if (const RuleLines* lines = analysis.linesOf(*layer.rule)) shownLayer.ruleLine = lines->first;
        }
        shown.layers.push_back(std::move(shownLayer));
    }
    return shown;
}

// The lines the page links to: those of the findings and those that painted a layer.
std::set<std::int64_t> linkedLines(const GameAnalysis& analysis, const std::vector<Finding>& findings) {
    std::set<std::int64_t> linked;
    for (const Finding& finding : findings)
        if (finding.subjects.ruleLine) linked.insert(*finding.subjects.ruleLine);
    // The lines of rules that painted layers are linked even when no finding names them.
    for (const PartyMemberReport& member : analysis.party)
        for (const PartyLayer& layer : member.layers)
            if (layer.rule != nullptr)
                if (const RuleLines* lines = analysis.linesOf(*layer.rule)) linked.insert(lines->first);
    return linked;
}

}  // namespace

std::vector<std::size_t> findingsOfMember(const GameAnalysis& analysis,
                                          const std::vector<Finding>& findings,
                                          const PartyMemberReport& member) {
    const std::set<std::string, std::less<>> sheets = sheetsOf(analysis.game, member);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        // When a finding names a hero, only the hero id decides; otherwise its rule line must name
        // this member's position. A shared sheet counts in both cases.
        const FindingSubjects& about = findings[i].subjects;
        // A finding about a hero concerns that hero alone, whatever line it points at.
        const bool aboutRule = about.hero ? *about.hero == member.heroId
                                          : about.ruleLine && analysis.partyLines.names(*about.ruleLine, member.position);
        const bool aboutSheet = std::any_of(about.sheets.begin(), about.sheets.end(),
                                            [&](const std::string& sheet) { return sheets.contains(sheet); });
        if (aboutRule || aboutSheet) found.push_back(i);
    }
    return found;
}

std::vector<RuleLine> ruleLinesOf(std::string_view bytes, const std::set<std::int64_t>& lines,
                                  std::size_t maxLength) {
    std::vector<RuleLine> result;
    std::int64_t number = 0;
    // `lines` is ascending, so one pass over the bytes finds every wanted line. The walk stops
    // early when the bytes run out, so numbers past the last line are dropped.
    for (auto wanted = lines.begin(); wanted != lines.end() && !bytes.empty();) {
        const std::size_t end = bytes.find('\n');
        std::string_view text = bytes.substr(0, end);
        // As the loader reads a line: a CR right before its LF is not part of it.
        if (end != std::string_view::npos && !text.empty() && text.back() == '\r') text.remove_suffix(1);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (++number != *wanted) continue;
        // Example with maxLength 5: "abcdefg" is kept as "abcde...", and a line of exactly 5 bytes
        // gets no dots.
        result.push_back({number, std::string(text.substr(0, maxLength)) + (text.size() > maxLength ? "..." : "")});
        ++wanted;
    }
    return result;
}

Report gatherReport(const GameAnalysis& analysis) {
    Report report;
    report.ruleFile = analysis.ruleFile;
    report.findings = analysis.findings.sorted();
    report.ruleLines = ruleLinesOf(analysis.rules.bytes, linkedLines(analysis, report.findings),
                                   maxShownRuleLineLength);
    // Marks each finding that some member's list takes, so that the rest can become gameFindings.
    std::vector<bool> concernsSomeone(report.findings.size(), false);
    for (const PartyMemberReport& member : analysis.party) {
        ReportMember shown = memberOf(analysis, member);
        shown.findings = findingsOfMember(analysis, report.findings, member);
        for (const std::size_t i : shown.findings) concernsSomeone[i] = true;
        report.members.push_back(std::move(shown));
    }
    // A position counts as empty when no analysed member holds it, checked across all maxPartySize
    // positions.
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(standin::maxPartySize); ++p)
        if (std::none_of(analysis.party.begin(), analysis.party.end(),
                         [&](const PartyMemberReport& m) { return m.position == p; }))
            report.emptyPositions.push_back(p);
    for (std::size_t i = 0; i < report.findings.size(); ++i)
        if (!concernsSomeone[i]) report.gameFindings.push_back(i);
    return report;
}

}  // namespace vestaro::tool
