// What the dressing room knows: the bodies, the items each slot offers, and the rules and dropped
// rows that name the bodies, in the order the plug-in walks them. The page's script puts an outfit
// together from these alone, stacking the wardrobe's pictures.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "preview/report_model.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {

struct DressingBody {
    std::int32_t battlerSet = 0;
    std::string title;                         // `1 "Knight"`
    std::vector<std::string> wornBy;           // `Aldric (party position 0)`
    std::map<std::int32_t, std::string> pictures;  // battler set -> the wardrobe's picture of it in this body's palette
    std::int64_t rulesLeftOut = 0;             // rules naming it that the wardrobe has no cell of
};

struct DressingItem {
    std::int32_t id = 0;
    std::string label;  // `13 "Oak Staff"`, or "nothing"
};

struct DressingSlot {
    EquipSlot code = noSlot;
    std::string name;     // as the address and the what-if options write it: "weapon"
    std::string keyword;  // as the rule file writes it: "WEAPON"
    std::vector<DressingItem> items;  // ascending by id, "nothing" first
    std::int64_t itemsLeftOut = 0;
};

// A rule's line with its hero battler sets cut out, so that the page can write the row that adds
// a body to them: `before` + the sets + `after`.
struct RowAround {
    std::string before;
    std::vector<std::int32_t> sets;  // every hero battler set the plug-in read from the line
    std::string after;
};

struct DressingRule {
    std::int64_t line = 0;  // the line that stored it
    std::int32_t layer = 0;
    EquipSlot slot = noSlot;
    std::int32_t paintBattlerSet = 0;
    std::string paints;                    // `5 "Red Cloak, broad build"`
    std::vector<std::int32_t> bodies;      // the page's bodies it names and the wardrobe has a cell of
    std::vector<std::int32_t> items;       // the items it names that the page offers in its slot
    std::map<std::int32_t, std::vector<std::string>> notes;  // by body: what the wardrobe's cell says
    std::optional<RowAround> row;          // none for a line too long to show
};

// A row the plug-in drops that names a body of the page: an outfit of its items shows why nothing
// paints them.
struct DressingDroppedRow {
    std::int64_t line = 0;
    EquipSlot slot = noSlot;  // none when the row's slot is not a keyword
    std::vector<std::int32_t> bodies;
    std::vector<std::int32_t> items;
    std::string why;  // the first finding about the line: its code, then its message
};

struct DressingRoomPage {
    std::string gameFolder;
    std::string ruleFile;
    std::string reportPage;  // relative; empty when the wardrobe is written alone
    std::string wardrobePage;
    std::vector<DressingBody> bodies;  // the wardrobe's, in its order
    std::vector<DressingSlot> slots;   // in the order the tool lists slots
    std::vector<DressingRule> rules;   // in the order the plug-in walks them
    std::vector<DressingDroppedRow> droppedRows;
    std::vector<RuleLine> ruleLines;   // the lines the rules and rows come from, ascending
    bool watching = false;             // written by --watch: the page reloads itself
    std::string failedRebuild;         // why the last rebuild of --watch failed; empty: it did not
};

}  // namespace vestaro::tool
