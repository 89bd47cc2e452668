/*
 * Builds the dressing room page from a game analysis and the wardrobe gathered from it, then adds
 * the painted wardrobe's pictures in a second call. A one-shot gathering object fills the page in
 * a fixed order. Bodies come first, since rules and dropped rows look up each body's place. Rules
 * and dropped rows come next and record the rule-file lines they need. Slots follow and collect
 * the item ids those rows name. Last come the line texts, the offered items and the reasons for
 * dropping, all of which need the steps before them.
 */
#include "preview/dressing_room_facts.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "core/game_names.h"
#include "preview/report_facts.h"

namespace vestaro::tool {
namespace {

// A hero record keeps its items as 16-bit ids: a larger id is never worn.
constexpr std::int32_t highestWornItem = std::numeric_limits<std::int16_t>::max();

using Cells = std::set<std::pair<std::int32_t, std::int64_t>>;  // (body, rule line)

// Each (body, line) pair for which the wardrobe has a cell with a rule line; a rule appears on a
// body only when its pair is in this set.
Cells cellsOf(const WardrobePage& wardrobe) {
    Cells cells;
    for (const WardrobeBody& body : wardrobe.bodies)
        for (const WardrobeSlot& slot : body.slots)
            for (const WardrobeCell& cell : slot.cells)
                if (cell.ruleLine) cells.emplace(body.battlerSet, *cell.ruleLine);
    return cells;
}

// Filters the ids to the bodies the page shows, keeping the set's own order.
std::vector<std::int32_t> shownOf(const IdSet& ids, const std::map<std::int32_t, std::size_t>& shown) {
    std::vector<std::int32_t> result;
    for (const std::int32_t id : ids)
        if (shown.contains(id)) result.push_back(id);
    return result;
}

// The line with its hero battler sets cut out, split where the plug-in splits it; none for a line
// cut short for showing, or one without the column.
std::optional<RowAround> rowAround(const RuleLine& line, const IdSet& sets) {
    // Walks past heroBattlerSetsColumn commas to find where the column starts. For a column index
    // of 2 and the text `a,b,7 9,c`, `before` is `a,b,` and `after` is `,c`. The sets come from
    // the rule, not from the text.
    if (line.text.size() > maxShownRuleLineLength) return std::nullopt;
    std::size_t start = 0;
    for (std::size_t column = 0; column < heroBattlerSetsColumn; ++column) {
        const std::size_t comma = line.text.find(',', start);
        if (comma == std::string::npos) return std::nullopt;
        start = comma + 1;
    }
    // std::min turns a missing comma (npos) into the text's end, so a last column leaves `after`
    // empty.
    const std::size_t end = std::min(line.text.find(',', start), line.text.size());
    return RowAround{line.text.substr(0, start), std::vector<std::int32_t>(sets.begin(), sets.end()),
                     line.text.substr(end)};
}

// Why the plug-in drops a line: the first finding about it, errors first.
std::string whyDropped(const std::vector<Finding>& findings, std::int64_t line) {
    const Finding* first = nullptr;
    for (const Finding& finding : findings) {
        if (finding.subjects.ruleLine != line) continue;
        // An error replaces a first finding that is not an error; among findings of the same kind,
        // the earliest in the list stays.
        if (first == nullptr || (finding.severity == Severity::error && first->severity != Severity::error))
            first = &finding;
    }
    return first == nullptr ? std::string() : first->code + ": " + first->message;
}

// Keeps references to the analysis and the wardrobe, so both must outlive it; gather() moves the
// page out, so each object serves a single gather call.
class DressingRoomGathering {
public:
    DressingRoomGathering(const GameAnalysis& analysis, const WardrobePage& wardrobe)
        : a_(analysis), wardrobe_(wardrobe), cells_(cellsOf(wardrobe)) {}

    DressingRoomPage gather();

private:
    void gatherBodies();
    void gatherRules();
    void gatherDroppedRows();
    void gatherSlots();
    std::vector<std::int32_t> offered(const IdSet& ids, EquipSlot slot) const;

    const GameAnalysis& a_;
    const WardrobePage& wardrobe_;
    Cells cells_;
    DressingRoomPage page_;
    std::map<std::int32_t, std::size_t> shown_;  // each body's place on the page
    // The rule-file lines whose text the page needs, read in one pass at the end of gather().
    std::set<std::int64_t> lines_;
    std::vector<std::pair<const WardrobeRule*, DressingRule>> rules_;  // each with its rule, until the items are known
    // Points into the analysis's dropped rows, which stay alive while gathering.
    std::vector<std::pair<const DroppedRow*, DressingDroppedRow>> dropped_;
};

void DressingRoomGathering::gatherBodies() {
    for (const WardrobeBody& body : wardrobe_.bodies) {
        // The size before push_back is the index the body is about to take.
        shown_.emplace(body.battlerSet, page_.bodies.size());
        page_.bodies.push_back({body.battlerSet, body.title, body.wornBy, {}, 0});
    }
}

// The rules in the order the plug-in walks them, each on the bodies the wardrobe shows it on: a
// body whose cell is past the wardrobe's limit counts it as left out.
void DressingRoomGathering::gatherRules() {
    for (const WardrobeRule& rule : a_.store) {
        const RuleLines* lines = a_.linesOf(rule);
        DressingRule shown{lines != nullptr ? lines->first : 0, rule.layer, rule.slot, rule.paintBattlerSet,
                           battlerSetText(a_.game, rule.paintBattlerSet), {}, {}, {}, std::nullopt};
        for (const std::int32_t body : shownOf(rule.heroBattlerSets, shown_)) {
            if (lines != nullptr && cells_.contains({body, shown.line}))
                shown.bodies.push_back(body);
            else
                ++page_.bodies[shown_.at(body)].rulesLeftOut;
        }
        // A rule shown on no body leaves the page, and its line is never read.
        if (shown.bodies.empty()) continue;
        lines_.insert(shown.line);
        rules_.emplace_back(&rule, std::move(shown));
    }
}

void DressingRoomGathering::gatherDroppedRows() {
    for (const DroppedRow& row : a_.droppedRows) {
        // A dropped row needs no wardrobe cell: naming any body the page shows is enough.
        DressingDroppedRow shown{row.line, row.rule.slot, shownOf(row.rule.heroBattlerSets, shown_), {}, {}};
        if (shown.bodies.empty()) continue;
        lines_.insert(row.line);
        dropped_.emplace_back(&row, std::move(shown));
    }
}

// Each slot offers nothing, the items game.json lists for it and the ids the page's rules and
// dropped rows name in it, as far as a hero can wear them.
void DressingRoomGathering::gatherSlots() {
    for (const EquipSlotRow<HeroRecord>& row : equipSlots<>) {
        // Id 0 is always present as "nothing"; the set keeps the ids ascending and unique, which
        // gives each slot its order with "nothing" first.
        std::set<std::int32_t> ids{0};
        if (a_.game.items)
            for (const standin::ItemEntry& item : *a_.game.items)
                if (item.slot == row.keyword) ids.insert(item.id);
        for (const auto& [rule, shown] : rules_)
            if (rule->slot == row.code) ids.insert(rule->itemIds.begin(), rule->itemIds.end());
        for (const auto& [dropped, shown] : dropped_)
            if (dropped->rule.slot == row.code) ids.insert(dropped->rule.itemIds.begin(), dropped->rule.itemIds.end());
        DressingSlot slot{row.code, std::string(row.name), std::string(row.keyword), {}, 0};
        for (const std::int32_t id : ids) {
            // Ids out of a hero's range are skipped before the limit, so they are not counted as
            // left out. With 1,200 wearable ids, the first 1000 in ascending order are offered and
            // itemsLeftOut becomes 200.
            if (id < 0 || id > highestWornItem) continue;
            if (static_cast<std::int64_t>(slot.items.size()) == dressingRoomItemLimit) {
                ++slot.itemsLeftOut;
                continue;
            }
            slot.items.push_back({id, id == 0 ? std::string("nothing") : itemText(&a_.facts, id)});
        }
        page_.slots.push_back(std::move(slot));
    }
}

// The ids the page offers in the slot, or in any slot for a row without one.
std::vector<std::int32_t> DressingRoomGathering::offered(const IdSet& ids, EquipSlot slot) const {
    std::vector<std::int32_t> result;
    for (const DressingSlot& each : page_.slots) {
        // A row with no slot searches every slot, where one id can appear more than once; the sort
        // and unique below remove the repeats.
        if (slot != noSlot && each.code != slot) continue;
        for (const DressingItem& item : each.items)
            if (ids.contains(item.id)) result.push_back(item.id);
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

DressingRoomPage DressingRoomGathering::gather() {
    page_.ruleFile = a_.ruleFile;
    gatherBodies();
    gatherRules();
    gatherDroppedRows();
    gatherSlots();
    // The lines come back ascending by number, which the binary search below relies on.
    page_.ruleLines = ruleLinesOf(a_.rules.bytes, lines_, maxShownRuleLineLength);
    const auto lineText = [&](std::int64_t line) -> const RuleLine* {
        const auto found = std::lower_bound(page_.ruleLines.begin(), page_.ruleLines.end(), line,
                                            [](const RuleLine& each, std::int64_t wanted) {
                                                return each.line < wanted;
                                            });
        return found != page_.ruleLines.end() && found->line == line ? &*found : nullptr;
    };
    // Sorted once here, so every dropped row's first finding follows the same order.
    const std::vector<Finding> findings = a_.findings.sorted();
    for (auto& [rule, shown] : rules_) {
        shown.items = offered(rule->itemIds, rule->slot);
        // `row` stays empty when the line's text is missing or is cut short for showing.
        if (const RuleLine* line = lineText(shown.line)) shown.row = rowAround(*line, rule->heroBattlerSets);
        page_.rules.push_back(std::move(shown));
    }
    for (auto& [row, shown] : dropped_) {
        shown.items = offered(row->rule.itemIds, row->rule.slot);
        shown.why = whyDropped(findings, row->line);
        page_.droppedRows.push_back(std::move(shown));
    }
    return std::move(page_);
}

}  // namespace

DressingRoomPage gatherDressingRoom(const GameAnalysis& analysis, const WardrobePage& wardrobe) {
    return DressingRoomGathering(analysis, wardrobe).gather();
}

// Painted bodies that are not on the page are skipped. Pictures are keyed by battler set: the
// body's own picture goes under its set, and each layer's picture goes under the set that layer
// paints, with a later cell for the same set replacing an earlier one. A cell's notes go to every
// rule that has the cell's line, keyed by the body.
void pictureDressingRoom(DressingRoomPage& page, const WardrobePage& painted) {
    for (const WardrobeBody& body : painted.bodies) {
        const auto room = std::find_if(page.bodies.begin(), page.bodies.end(),
                                       [&](const DressingBody& b) { return b.battlerSet == body.battlerSet; });
        if (room == page.bodies.end()) continue;
        room->pictures[body.battlerSet] = body.picture;
        for (const WardrobeSlot& slot : body.slots) {
            for (const WardrobeCell& cell : slot.cells) {
                if (!cell.layerPicture.empty()) room->pictures[cell.paintBattlerSet] = cell.layerPicture;
                if (!cell.ruleLine || cell.notes.empty()) continue;
                for (DressingRule& rule : page.rules)
                    if (rule.line == *cell.ruleLine) rule.notes[body.battlerSet] = cell.notes;
            }
        }
    }
}

}  // namespace vestaro::tool
