/*
 * Finds gear a party member wears that rules paint only for other battler sets, and words findings
 * about it. gearPaintedOnlyForOthers checks each worn slot against every stored rule.
 * lostGearFindings first adds the split-rows finding, when there are split rows, naming the heroes
 * who lose gear by them. It then adds one gearPaintedForOthers finding for each bare item.
 * LostGear holds references to the report, the game and the facts, and gathers findings until
 * take() moves them out.
 */
#include "core/gear_left_bare.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "core/finding_codes.h"
#include "core/finding_template.h"
#include "core/game_names.h"
#include "core/row_wording.h"
#include "core/word_list.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {
namespace {

// What a layer paints: its slot, battler set and layer.
using Paint = std::tuple<EquipSlot, std::int32_t, std::int32_t>;

// Two rules paint the same thing exactly when all three tuple parts are equal. This is what lets
// planned layers be matched against meant rules.
Paint paintOf(const WardrobeRule& rule) { return {rule.slot, rule.paintBattlerSet, rule.layer}; }

// At most this many lines and battler sets are named; the others are counted.
constexpr std::size_t namedAtMost = 8;

class LostGear {
public:
    // Only references are held, so rows, game and facts must outlive the object.
    LostGear(const RuleReport& rows, const standin::GameData& game, const GameFacts& facts)
        : rows_(rows), game_(game), facts_(facts) {}

    std::string splitLosers(const std::vector<PartyMemberReport>& party) const;
    void tellGearForOthers(const PartyMemberReport& member, const BareGear& gear);
    // The findings are moved out, so take() is meant as the last call.
    FindingList take() { return std::move(findings_); }
    void add(Finding finding) { findings_.add(std::move(finding)); }

private:
    template <const FindingKind& kind>
    std::string memberText(const PartyMemberReport& member) const {
        return filledTemplate(kind.wording("member"), {{"hero", heroText(game_, member.heroId)},
                                                       {"position", std::to_string(member.position)}});
    }
    std::string namedSets(const std::set<std::int32_t>& sets) const;

    const RuleReport& rows_;
    const standin::GameData& game_;
    const GameFacts& facts_;
    FindingList findings_;
};

// "; the heroes who lose gear by it: 1 "Aldric" (party position 0): 23 "Steel Plate", ..." or nothing.
std::string LostGear::splitLosers(const std::vector<PartyMemberReport>& party) const {
    std::vector<std::string> losers;
    for (const PartyMemberReport& member : party) {
        // The paints the member's planned layers actually use.
        std::set<Paint> painted;
        for (const PartyLayer& layer : member.layers)
            if (layer.rule != nullptr) painted.insert(paintOf(*layer.rule));
        std::vector<std::string> items;
        for (const EquipSlotRow<standin::Equipment>& slot : equipSlots<standin::Equipment>) {
            const std::int32_t item = member.equipment.*slot.item;
            if (item == 0) continue;
            // An item counts as lost when a meant rule would paint it in this slot for this
            // member's set, but no planned layer uses that rule's paint.
            const bool lost = std::any_of(
                rows_.meantRules().begin(), rows_.meantRules().end(), [&](const auto& meant) {
                    const WardrobeRule& rule = meant.second;
                    return rule.slot == slot.code && rule.itemIds.contains(item) &&
                           rule.heroBattlerSets.contains(member.battlerSet) && !painted.contains(paintOf(rule));
                });
            if (lost) items.push_back(itemText(&facts_, item));
        }
        if (!items.empty())
            losers.push_back(filledTemplate(
                codes::splitLists.wording("loser"),
                {{"member", memberText<codes::splitLists>(member)}, {"items", wordList(items, "and")}}));
    }
    if (losers.empty()) return {};
    // The lead wording comes first, then each hero's entry separated by "; ".
    std::string text(codes::splitLists.wording("losersLead"));
    for (std::size_t i = 0; i < losers.size(); ++i) text += (i == 0 ? "" : "; ") + losers[i];
    return text;
}

std::string LostGear::namedSets(const std::set<std::int32_t>& sets) const {
    std::vector<std::string> texts;
    for (const std::int32_t set : sets) {
        // Names stop at namedAtMost and the rest are counted. With 11 sets, 8 are named and the
        // "more" wording says 3.
        if (texts.size() == namedAtMost) break;
        texts.push_back(std::to_string(set));
    }
    if (sets.size() > namedAtMost)
        texts.push_back(filledTemplate(codes::gearPaintedForOthers.wording("moreSets"),
                                       {{"count", std::to_string(sets.size() - namedAtMost)}}));
    // The wording is chosen by how many sets were gathered, not by how many were named.
    return filledTemplate(sets.size() == 1 ? codes::gearPaintedForOthers.wording("oneSet")
                                           : codes::gearPaintedForOthers.wording("someSets"),
                          {{"sets", wordList(texts, "and")}});
}

void LostGear::tellGearForOthers(const PartyMemberReport& member, const BareGear& gear) {
    std::vector<std::int64_t> lines;
    std::set<std::int32_t> sets;
    const WardrobeRule* firstRule = nullptr;  // the one of the first line
    std::int64_t firstLine = 0;
    for (const WardrobeRule* rule : gear.rules) {
        const RuleLines* ruleLines = rows_.linesOf(*rule);
        if (ruleLines == nullptr) continue;
        // A split row's rule is the split's to tell.
        if (rows_.isSplitRow(ruleLines->first)) return;
        // The rule on the earliest line is kept; the finding points at its line and draws its
        // example from it.
        if (firstRule == nullptr || ruleLines->first < firstLine) {
            firstRule = rule;
            firstLine = ruleLines->first;
        }
        lines.push_back(ruleLines->first);
        if (sets.size() <= namedAtMost) sets.insert(rule->heroBattlerSets.begin(), rule->heroBattlerSets.end());
    }
    if (firstRule == nullptr) return;
    std::sort(lines.begin(), lines.end());
    // The count is taken before the list is cut to namedAtMost, so the wording can still give the
    // full number of lines.
    const auto lineCount = static_cast<std::int64_t>(lines.size());
    lines.resize(std::min(lines.size(), namedAtMost));
    std::string example;
    // The example is the first rule's sets with the member's set added, separated by ";". Sets 2
    // and 3 with member set 5 give "2;3;5".
    for (const std::int32_t set : firstRule->heroBattlerSets) example += std::to_string(set) + ";";
    example += std::to_string(member.battlerSet);

    const FindingKind& kind = codes::gearPaintedForOthers;
    Finding finding = wordedFinding(
        kind, rows_.fileName(),
        {{"hero", memberText<codes::gearPaintedForOthers>(member)},
         {"item", itemText(&facts_, gear.item)},
         {"slot", std::string(slotKeywords[static_cast<std::size_t>(gear.slot)])},
         {"rules", filledTemplate(lineCount == 1 ? kind.wording("onePaints") : kind.wording("somePaint"),
                                  {{"lines", linesText<codes::gearPaintedForOthers>(lines, lineCount)}})},
         {"sets", namedSets(sets)},
         {"set", std::to_string(member.battlerSet)},
         {"line", linesText<codes::gearPaintedForOthers>({firstLine}, 1)},
         {"example", example}});
    finding.line = firstLine;
    finding.subjects.ruleLine = firstLine;
    finding.subjects.hero = member.heroId;
    // Only the member's own set is the subject, not the sets the rules list.
    finding.subjects.battlerSets = {member.battlerSet};
    findings_.add(std::move(finding));
}

}  // namespace

std::vector<BareGear> gearPaintedOnlyForOthers(std::int32_t battlerSet, const standin::Equipment& worn,
                                               const RuleStore& store) {
    std::vector<BareGear> bare;
    for (const EquipSlotRow<standin::Equipment>& slot : equipSlots<standin::Equipment>) {
        const std::int32_t item = worn.*slot.item;
        if (item == 0) continue;
        // The rules start out empty and collect every stored rule that paints this item in this
        // slot.
        BareGear gear{slot.code, item, {}};
        bool paintsForHero = false;
        for (const WardrobeRule& rule : store) {
            if (rule.slot != slot.code || !rule.itemIds.contains(item)) continue;
            gear.rules.push_back(&rule);
            paintsForHero = paintsForHero || rule.heroBattlerSets.contains(battlerSet);
        }
        // Gear is reported only when some rule paints it and none lists the set. An item no rule
        // paints at all is not reported.
        if (!gear.rules.empty() && !paintsForHero) bare.push_back(std::move(gear));
    }
    return bare;
}

FindingList lostGearFindings(const RuleReport& rows, const RuleStore& store,
                             const std::vector<PartyMemberReport>& party, const standin::GameData& game,
                             const GameFacts& facts) {
    LostGear lost(rows, game, facts);
    // The split finding is added before the per-item ones. splitLosers runs only when split rows
    // exist.
    if (rows.hasSplitRows()) lost.add(rows.splitRowsFinding(lost.splitLosers(party)));
    for (const PartyMemberReport& member : party)
        for (const BareGear& gear : gearPaintedOnlyForOthers(member.battlerSet, member.equipment, store))
            lost.tellGearForOthers(member, gear);
    return lost.take();
}

}  // namespace vestaro::tool
