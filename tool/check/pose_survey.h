// What a battler set paints, pose by pose, found the way the plug-in finds it: the bound host's
// battler set records, the plug-in's own sheet probe, and the stand-in host's picture decoder.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "compose/pose_stamp.h"
#include "picture.h"

namespace vestaro::tool {

struct PoseInk {
    enum class Source {
        noPoseDef,    // the battler set has no pose at this position (or no battler set at all)
        otherKind,    // a pose of another kind, left alone
        noSheetName,  // no sheet: nothing painted
        missingSheet, // no sheet file opens
        undecodable,  // the sheet file opens but does not decode
        painted,      // the strip was copied (it may still be all index 0)
    };
    Source source = Source::noPoseDef;
    std::string sheetName;
    std::string sheetPath;       // as the plug-in found it
    std::int32_t sheetRow = 0;
    bool stripOutside = false;   // part of the strip lies outside the sheet
    std::bitset<256> indices;    // the non-zero indices the copied strip holds
    std::int32_t paletteSize = 0; // entries the sheet's palette defines; indices past it have none

    bool paintsSomething() const { return indices.any(); }
};

using BattlerSetInk = std::array<PoseInk, posesPerBattlerSet>;

// Decodes each sheet file once.
class SheetLibrary {
public:
    // The decoded sheet, or null with `problem` set.
    const standin::Picture* sheet(const std::string& path, std::string& problem);

private:
    struct Entry {
        std::optional<standin::Picture> picture;
        std::string problem;
    };
    std::map<std::string, Entry> sheets_;
};

// Looks at every pose position of the battler set through the bound host. Runs in the game folder.
BattlerSetInk surveyBattlerSet(std::int32_t battlerSetId, SheetLibrary& sheets);

// A file in "BattleCharSet" whose name differs from the sheet name plus one of the extensions only in
// letter case: found on a case-insensitive file system, but not here. Empty when there is none.
std::string caseMismatchedSheet(const std::string& sheetName);

}  // namespace vestaro::tool
