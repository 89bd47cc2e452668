#include "preview/wardrobe_facts.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "compose/layer_plan.h"
#include "core/game_names.h"
#include "preview/report_facts.h"

namespace vestaro::tool {
namespace {

constexpr std::size_t maxShownLineLength = 300;
constexpr std::size_t maxNamedItems = 6;  // a cell names this many of a rule's items, then counts

bool contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One rule shown on one body.
struct Placed {
    std::int32_t body = 0;
    const WardrobeRule* rule = nullptr;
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
    WardrobeBody bodyOf(std::int32_t battlerSet) const;
    WardrobeCell cellOf(std::int32_t body, const WardrobeRule& rule);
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
    std::map<std::int32_t, std::vector<const WardrobeRule*>> rulesOf_;
    std::int64_t cells_ = 0;
};

// Walks the rules in the store's order and places each on the bodies it names: the party's bodies
// in one walk, the others in the next, so that the party's come first when the page is full.
void WardrobeGathering::place(bool partyBodies) {
    for (const WardrobeRule& rule : a_.store) {
        for (const std::int32_t body : rule.heroBattlerSets) {
            if (inParty(body) != partyBodies || !hasPoses(body)) continue;
            if (cells_ >= wardrobeCellLimit) {
                ++page_.cellsLeftOut;
                continue;
            }
            ++cells_;
            rulesOf_[body].push_back(&rule);
        }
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

WardrobeCell WardrobeGathering::cellOf(std::int32_t body, const WardrobeRule& rule) {
    WardrobeCell cell;
    cell.items = itemsOf(rule);
    cell.paints = battlerSetText(a_.game, rule.paintBattlerSet);
    cell.paintBattlerSet = rule.paintBattlerSet;
    cell.layer = rule.layer;
    if (const RuleLines* lines = a_.linesOf(rule)) cell.ruleLine = lines->first;
    // The plug-in's own order for the body wearing one of the rule's items, the rule alone in the
    // store: the rule cut down to that body and item decides as the whole rule does.
    Outfit outfit{body, {}};
    const std::int32_t item = *rule.itemIds.begin();
    outfit.items.at(static_cast<std::size_t>(rule.slot)) = item;
    const RuleStore alone{WardrobeRule{rule.layer, rule.slot, rule.paintBattlerSet, {body}, {item}}};
    const std::vector<PlannedLayer> layers = planLayers(outfit, alone);
    cell.layerOver = !layers.empty() && layers.back().rule != nullptr;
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
        if (rulesOf_.contains(member.battlerSet) && !contains(bodies_, member.battlerSet))
            bodies_.push_back(member.battlerSet);
    for (const auto& [id, rules] : rulesOf_)
        if (!contains(bodies_, id)) bodies_.push_back(id);

    std::set<std::int64_t> lines;
    for (const std::int32_t id : bodies_) {
        WardrobeBody body = bodyOf(id);
        for (std::size_t i = 0; i < findings_.size(); ++i)
            if (concernsBody(findings_[i].subjects, id)) body.findings.push_back(pageFinding(i));
        std::vector<const WardrobeRule*> rules = rulesOf_[id];
        // By slot, in the slots' code order; within a slot, the order the plug-in walks them.
        std::stable_sort(rules.begin(), rules.end(),
                         [](const WardrobeRule* x, const WardrobeRule* y) { return x->slot < y->slot; });
        for (const WardrobeRule* rule : rules) {
            const std::string_view slot = slotKeywords.at(static_cast<std::size_t>(rule->slot));
            if (body.slots.empty() || body.slots.back().name != slot) body.slots.push_back({std::string(slot), {}});
            WardrobeCell cell = cellOf(id, *rule);
            if (cell.ruleLine) lines.insert(*cell.ruleLine);
            body.slots.back().cells.push_back(std::move(cell));
        }
        page_.bodies.push_back(std::move(body));
    }
    for (const Finding& finding : page_.findings)
        if (finding.subjects.ruleLine) lines.insert(*finding.subjects.ruleLine);
    page_.ruleLines = ruleLinesOf(a_.rules.bytes, lines, maxShownLineLength);
    return std::move(page_);
}

}  // namespace

WardrobePage gatherWardrobe(const GameAnalysis& analysis) { return WardrobeGathering(analysis).gather(); }

}  // namespace vestaro::tool
