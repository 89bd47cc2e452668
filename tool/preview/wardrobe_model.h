// What the wardrobe page shows: for each body (a hero battler set that a rule names), every rule
// that can paint on it, one cell each, grouped by slot. Gathered from the one analysis of the game
// before any picture is painted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/finding.h"
#include "preview/report_model.h"

namespace vestaro::tool {

struct WardrobeCell {
    std::string items;    // `26 "Steel Helm"`, several joined by ", "
    std::string paints;   // the battler set it paints, `8 "Steel Helm, broad build"`
    std::int32_t layer = 0;
    std::optional<std::int64_t> ruleLine;
    std::string dropped;          // why the plug-in drops the row; empty for a stored rule
    std::int32_t paintBattlerSet = 0;  // what the painting stamps; 0: nothing (a dropped row)
    std::string layerPicture;     // relative; empty when nothing is painted
    bool layerOver = true;        // painted after the body, so over it
    std::vector<std::string> notes;     // what the pictures show that a game maker should look at
    std::vector<std::size_t> findings;  // indices into WardrobePage::findings

    bool marked() const { return !dropped.empty() || !notes.empty() || !findings.empty(); }
};

struct WardrobeSlot {
    std::string name;  // the slot keyword
    std::vector<WardrobeCell> cells;
};

struct WardrobeBody {
    std::int32_t battlerSet = 0;
    std::string title;                  // `1 "Knight"`
    std::vector<std::string> wornBy;    // party members drawn with it: `Aldric (party position 0)`
    std::string picture;                // the body alone, relative
    std::vector<std::size_t> findings;  // about the body's own sheets
    std::vector<WardrobeSlot> slots;
};

struct WardrobePage {
    std::string gameFolder;
    std::string ruleFile;
    std::string reportPage;  // relative; empty when the wardrobe is written alone
    std::string dressingRoomPage;  // relative; empty: the report has none
    std::vector<WardrobeBody> bodies;
    std::vector<Finding> findings;
    std::vector<RuleLine> ruleLines;  // the lines the cells name, ascending
    std::int64_t cellsLeftOut = 0;    // cells past the page's limit, not shown
    bool watching = false;            // written by --watch: the page reloads itself
    std::string failedRebuild;        // why the last rebuild of --watch failed; empty: it did not
};

}  // namespace vestaro::tool
