// Everything the preview report shows, gathered before any of it is written: the facts come from
// the same analysis `vestaro check` runs, the pictures from the plug-in module.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/finding.h"

namespace vestaro::tool {

struct ReportLayer {
    std::string battlerSet;               // `5 "Red Cloak"`
    std::optional<std::int64_t> ruleLine; // the rule line that painted it; none for the own set
    std::string ruleText;                 // `layer -1, ACCESSORY`; empty for the own set
};

struct ReportEquipment {
    std::string slot;
    std::int32_t item = 0;
    std::string name;    // empty where game.json names no item
    std::string change;  // `was 12 "Long Sword"` where a what-if option changed it
};

struct ReportMember {
    std::int32_t position = 0;
    std::int32_t heroId = 0;
    std::string name;
    std::string battlerSet;  // the effective one, as text
    std::vector<ReportEquipment> equipment;
    std::vector<ReportLayer> layers;           // bottom to top
    std::vector<std::size_t> findings;         // indices into Report::findings
    std::string pictureFile;                   // the 8 x 8 grid for scripts, at --scale
    std::string ownPicture;                    // own battler set only, scale 1, relative path
    std::string everyLayerPicture;             // with every layer, scale 1, relative path
};

struct RuleLine {
    std::int64_t line = 0;
    std::string text;  // as the file holds it, cut short if very long
};

struct Report {
    std::string gameFolder;
    std::string ruleFile;             // as the game maker names it
    std::vector<std::string> changes; // what-if options applied, in the game maker's words
    std::vector<ReportMember> members;
    std::vector<std::int32_t> emptyPositions;
    std::vector<Finding> findings;
    std::vector<std::size_t> gameFindings;  // findings that concern no party member
    std::vector<RuleLine> ruleLines;        // the lines the report links to, ascending
    std::string wardrobePage;               // relative; empty: the report has none
    std::string dressingRoomPage;           // relative; empty: the report has none
    bool watching = false;                  // written by --watch: the page reloads itself
    std::string failedRebuild;              // why the last rebuild of --watch failed; empty: it did not
};

}  // namespace vestaro::tool
