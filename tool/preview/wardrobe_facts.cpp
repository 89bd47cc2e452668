#include "preview/wardrobe_facts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "compose/layer_plan.h"
#include "core/game_names.h"
#include "preview/report_facts.h"

namespace vestaro::tool {
namespace {

constexpr std::size_t maxNamedItems = 6;  // a cell names this many of a rule's items, then counts

bool contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A rule the store holds, or a row the plug-in drops, to be shown on a body.
struct Placed {
    const WardrobeRule* rule = nullptr;
    std::int64_t droppedLine = 0;  // 0: a stored rule

    // The groups in the slots' code order, rows without a slot last.
    int group() const { return rule->slot == noSlot ? static_cast<int>(slotKeywords.size()) : rule->slot; }
};

class WardrobeGathering {
public:
    explicit WardrobeGathering(const GameAnalysis& analysis)
        : a_(analysis), findings_(analysis.findings.sorted()) {}

    WardrobePage gather();

private:
    bool hasPoses(std::int32_t battlerSet) const {
        const standin::BattlerSetEntry* set = a_.game.findBattlerSet(battlerSet);
        return set != nullptr && !set->poses.empty();
    }
    bool inParty(std::int32_t battlerSet) const {
        return std::any_of(a_.party.begin(), a_.party.end(),
                           [&](const PartyMemberReport& member) { return member.battlerSet == battlerSet; });
    }
    void place(bool partyBodies);
    void placeOn(const IdSet& bodies, Placed placed, bool partyBodies);
    WardrobeBody bodyOf(std::int32_t battlerSet) const;
    WardrobeCell cellOf(std::int32_t body, const Placed& placed);
    std::string itemsOf(const WardrobeRule& rule) const;
    bool concernsBody(const FindingSubjects& about, std::int32_t body) const;
    bool concernsCell(const FindingSubjects& about, std::int32_t body, const WardrobeRule& rule,
                      std::optional<std::int64_t> line) const;
    std::size_t pageFinding(std::size_t i);

    const GameAnalysis& a_;
    std::vector<Finding> findings_;  // as the report tells them
    WardrobePage page_;
    std::map<std::size_t, std::size_t> pageIndex_;  // finding -> its index on the page
    std::vector<std::int32_t> bodies_;              // in the page's order
    std::map<std::int32_t, std::vector<Placed>> placed_;
    std::int64_t cells_ = 0;
};

// Walks the rules in the store's order, then the dropped rows, and places each on the bodies it
// names: the party's bodies in one walk, the others in the next, so that the party's come first
// when the page is full.
void WardrobeGathering::place(bool partyBodies) {
    for (const WardrobeRule& rule : a_.store) placeOn(rule.heroBattlerSets, {&rule, 0}, partyBodies);
    for (const DroppedRow& row : a_.droppedRows) placeOn(row.rule.heroBattlerSets, {&row.rule, row.line}, partyBodies);
}

void WardrobeGathering::placeOn(const IdSet& bodies, Placed placed, bool partyBodies) {
    for (const std::int32_t body : bodies) {
        if (inParty(body) != partyBodies || !hasPoses(body)) continue;
        if (cells_ >= wardrobeCellLimit) {
            ++page_.cellsLeftOut;
            continue;
        }
        ++cells_;
        placed_[body].push_back(placed);
    }
}

std::string WardrobeGathering::itemsOf(const WardrobeRule& rule) const {
    std::string text = rule.itemIds.size() == 1 ? "item " : "items ";
    std::size_t named = 0;
    for (const std::int32_t id : rule.itemIds) {
        if (named == maxNamedItems) {
            text += " and " + std::to_string(rule.itemIds.size() - named) + " more";
            break;
        }
        text += (named++ == 0 ? "" : ", ") + itemText(&a_.facts, id);
    }
    return text;
}

// A finding about the body's own sheets; one about a hero only where that hero is drawn with it.
bool WardrobeGathering::concernsBody(const FindingSubjects& about, std::int32_t body) const {
    if (about.ruleLine || !contains(about.battlerSets, body)) return false;
    if (!about.hero) return true;
    return std::any_of(a_.party.begin(), a_.party.end(), [&](const PartyMemberReport& member) {
        return member.heroId == *about.hero && member.battlerSet == body;
    });
}

// A finding about the rule's line, unless it names other bodies of the rule and not this one; or
// one about the sheets of the battler set the rule paints.
bool WardrobeGathering::concernsCell(const FindingSubjects& about, std::int32_t body,
                                     const WardrobeRule& rule, std::optional<std::int64_t> line) const {
    if (about.ruleLine) {
        if (!line || *about.ruleLine != *line) return false;
        const bool namesOthers = std::any_of(about.battlerSets.begin(), about.battlerSets.end(),
                                             [&](std::int32_t id) {
                                                 return id != body && rule.heroBattlerSets.contains(id);
                                             });
        return !namesOthers || contains(about.battlerSets, body);
    }
    if (!contains(about.battlerSets, rule.paintBattlerSet) || rule.paintBattlerSet == body) return false;
    if (!about.hero) return true;
    return std::any_of(a_.party.begin(), a_.party.end(), [&](const PartyMemberReport& member) {
        return member.heroId == *about.hero && member.battlerSet == body;
    });
}

std::size_t WardrobeGathering::pageFinding(std::size_t i) {
    const auto [at, added] = pageIndex_.emplace(i, page_.findings.size());
    if (added) page_.findings.push_back(findings_[i]);
    return at->second;
}

WardrobeCell WardrobeGathering::cellOf(std::int32_t body, const Placed& placed) {
    const WardrobeRule& rule = *placed.rule;
    WardrobeCell cell;
    cell.items = itemsOf(rule);
    cell.paints = battlerSetText(a_.game, rule.paintBattlerSet);
    cell.layer = rule.layer;
    if (placed.droppedLine != 0) {
        cell.ruleLine = placed.droppedLine;
        cell.dropped = "the plug-in drops this row: it paints nothing";
    } else {
        cell.paintBattlerSet = rule.paintBattlerSet;
        if (const RuleLines* lines = a_.linesOf(rule)) cell.ruleLine = lines->first;
        // The plug-in's own order for the body wearing one of the rule's items, the rule alone in
        // the store: the rule cut down to that body and item decides as the whole rule does.
        Outfit outfit{body, {}};
        const std::int32_t item = *rule.itemIds.begin();
        outfit.items.at(static_cast<std::size_t>(rule.slot)) = item;
        const RuleStore alone{WardrobeRule{rule.layer, rule.slot, rule.paintBattlerSet, {body}, {item}}};
        const std::vector<PlannedLayer> layers = planLayers(outfit, alone);
        cell.layerOver = !layers.empty() && layers.back().rule != nullptr;
    }
    for (std::size_t i = 0; i < findings_.size(); ++i)
        if (concernsCell(findings_[i].subjects, body, rule, cell.ruleLine)) cell.findings.push_back(pageFinding(i));
    return cell;
}

WardrobeBody WardrobeGathering::bodyOf(std::int32_t battlerSet) const {
    WardrobeBody body;
    body.battlerSet = battlerSet;
    body.title = battlerSetText(a_.game, battlerSet);
    for (const PartyMemberReport& member : a_.party) {
        if (member.battlerSet != battlerSet) continue;
        const standin::HeroEntry* hero = a_.game.findHero(member.heroId);
        const std::string name =
            hero != nullptr && !hero->name.empty() ? hero->name : "hero " + std::to_string(member.heroId);
        body.wornBy.push_back(name + " (party position " + std::to_string(member.position) + ")");
    }
    return body;
}

WardrobePage WardrobeGathering::gather() {
    page_.ruleFile = a_.ruleFile;
    place(true);
    place(false);
    // The party's bodies in party order, then the others by id.
    for (const PartyMemberReport& member : a_.party)
        if (placed_.contains(member.battlerSet) && !contains(bodies_, member.battlerSet))
            bodies_.push_back(member.battlerSet);
    for (const auto& [id, rules] : placed_)
        if (!contains(bodies_, id)) bodies_.push_back(id);

    std::set<std::int64_t> lines;
    for (const std::int32_t id : bodies_) {
        WardrobeBody body = bodyOf(id);
        for (std::size_t i = 0; i < findings_.size(); ++i)
            if (concernsBody(findings_[i].subjects, id)) body.findings.push_back(pageFinding(i));
        std::vector<Placed>& placed = placed_[id];
        // By slot; within a slot, stored rules in the order the plug-in walks them, then dropped rows.
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& x, const Placed& y) { return x.group() < y.group(); });
        for (const Placed& each : placed) {
            const std::string slot = each.rule->slot == noSlot
                                         ? "no slot keyword"
                                         : std::string(slotKeywords.at(static_cast<std::size_t>(each.rule->slot)));
            if (body.slots.empty() || body.slots.back().name != slot) body.slots.push_back({slot, {}});
            WardrobeCell cell = cellOf(id, each);
            if (cell.ruleLine) lines.insert(*cell.ruleLine);
            body.slots.back().cells.push_back(std::move(cell));
        }
        page_.bodies.push_back(std::move(body));
    }
    for (const Finding& finding : page_.findings)
        if (finding.subjects.ruleLine) lines.insert(*finding.subjects.ruleLine);
    page_.ruleLines = ruleLinesOf(a_.rules.bytes, lines, maxShownRuleLineLength);
    return std::move(page_);
}

}  // namespace

WardrobePage gatherWardrobe(const GameAnalysis& analysis) { return WardrobeGathering(analysis).gather(); }

}  // namespace vestaro::tool
