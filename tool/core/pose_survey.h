// What a battler set paints, pose by pose, found the way the plug-in finds it: the bound host's
// battler set records, the plug-in's own sheet probe, and the stand-in host's picture decoder.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compose/pose_stamp.h"
#include "picture.h"
#include "picture_store.h"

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

// What the check needs of a sheet once its pixels are let go: its size, its palette and, for each
// sheet row (pixel rows 48r to 48r + 47, the last one possibly cut short), the non-zero indices of
// its first 144 columns, the part a pose strip copies.
struct SheetSummary {
    std::int32_t width = 0;
    std::int32_t height = 0;
    standin::Palette palette{};
    std::int32_t paletteSize = 0;
    std::vector<std::bitset<256>> rowInks;
};

// A sheet file as the survey read it: its summary, or why it does not decode.
struct SurveyedSheet {
    std::optional<SheetSummary> summary;
    std::string problem;  // names the file
};

// Per pose of a battler set, as bits (pose p is bit p): where it paints something, and where its
// sheet is missing or does not decode.
struct PoseMasks {
    std::uint32_t paints = 0;
    std::uint32_t sheetTrouble = 0;
};

// The battler sets of one game. Each sheet name is probed once and each sheet file is summarised
// once, from the picture store's decode: a store that keeps nothing leaves at most one decoded sheet
// held at a time. A set's ink is worked out again when asked for (from the sheets' summaries,
// without a file read): a game of 300,000 battler sets would need a gigabyte to keep them all.
class SheetSurvey {
public:
    // The store the sheets are decoded through; until this is called, one that keeps nothing.
    void readFrom(std::shared_ptr<standin::PictureStore> pictures);

    // What the battler set paints in each pose, through the bound host. Runs in the game folder.
    BattlerSetInk inkOf(std::int32_t battlerSetId);
    // The same, as bits, kept for sets asked for again and again (a rule's gear, a hero's body).
    PoseMasks masksOf(std::int32_t battlerSetId);

    // The sheet file of this name as the plug-in finds it (empty: none).
    const std::string& sheetPathOf(std::string_view sheetName);
    const SurveyedSheet& sheet(const std::string& path);
    // The sheet names whose probe found this path, in the order they were first asked for.
    std::vector<std::string> namesOf(const std::string& path) const;

    // A file in "BattleCharSet" whose name differs from the sheet name plus one of the extensions
    // only in letter case: found on a case-insensitive file system, but not here. Empty when there
    // is none. The folder is listed once.
    std::string caseMismatchedSheet(const std::string& sheetName);

private:
    BattlerSetInk survey(std::int32_t battlerSetId);
    const std::unordered_map<std::string, std::string>& lowerCaseNames();
    bool surelyMissing(std::string_view sheetName);

    std::map<std::string, std::string, std::less<>> pathOf_;   // sheet name -> path, empty: none
    std::map<std::string, std::vector<std::string>> namesOf_;  // path -> sheet names, as probed
    std::map<std::string, SurveyedSheet> sheets_;              // path -> its summary
    std::unordered_map<std::int32_t, PoseMasks> masks_;
    std::optional<std::unordered_map<std::string, std::string>> lowerCaseNames_;  // the folder's files
    bool listed_ = false;  // the folder was listed whole (or is missing)
    std::shared_ptr<standin::PictureStore> pictures_ = standin::PictureStore::keepingNothing();
};

}  // namespace vestaro::tool
