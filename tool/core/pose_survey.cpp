/*
 * Works out what each pose of a battler set paints, the way the plug-in would find it. survey
 * walks the set's poses and, for each one that uses a sheet, turns the sheet name into a path once
 * (pathOf_). It then turns each path into a SheetSummary once (sheets_) and copies one summary
 * row's inks into the pose. masksOf keeps a bit digest per set, while inkOf works the set out
 * again on every call. The sheet folder is listed once, on first need, into a lower-cased name
 * map. surelyMissing uses that map to skip probes, and caseMismatchedSheet uses it to find names
 * that differ only in letter case.
 */
#include "core/pose_survey.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "host/host_interface.h"
#include "host/host_path.h"
#include "utf8_path.h"

namespace vestaro::tool {
namespace {

// Each byte goes through unsigned char, so a byte above 0x7F is still a valid argument to
// std::tolower.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Splits the pixel rows into bands of poseRowHeight, rounding up. A sheet 100 high gives (100 +
// 47) / 48 = 3 bands, and band 2 holds only rows 96 to 99. A uint8_t index always fits the
// bitset<256>.
SheetSummary summarise(const standin::Picture& sheet) {
    SheetSummary summary;
    summary.width = sheet.width;
    summary.height = sheet.height;
    summary.palette = sheet.palette;
    summary.paletteSize = sheet.paletteSize;
    // Clamping to the sheet's width keeps a sheet narrower than a pose row from being read past
    // its row ends.
    const std::size_t width = static_cast<std::size_t>(std::min(sheet.width, poseRowWidth));
    const std::size_t rows = static_cast<std::size_t>(sheet.height);
    const std::size_t rowHeight = static_cast<std::size_t>(poseRowHeight);
    summary.rowInks.resize((rows + rowHeight - 1) / rowHeight);
    for (std::size_t y = 0; y < rows; ++y) {
        std::bitset<256>& inks = summary.rowInks[y / rowHeight];
        // Each row starts at the sheet's full width, not at the clamped one.
        const std::uint8_t* row = sheet.indices.data() + y * static_cast<std::size_t>(sheet.width);
        for (std::size_t x = 0; x < width; ++x)
            if (row[x] != sheetMaskColor) inks.set(row[x]);
    }
    return summary;
}

// The non-zero indices of the part of the strip that lies inside both the sheet and a 144 x 48 pose.
void inkOfStrip(const SheetSummary& sheet, PoseInk& ink) {
    // The product is taken in 64 bits, so a large sheetRow cannot overflow. For sheetRow 2 on a
    // sheet 100 high, top is 96 and 96 + 48 > 100, so the strip is outside, yet band 2's inks are
    // still taken.
    const std::int64_t top = std::int64_t{ink.sheetRow} * poseRowHeight;
    ink.stripOutside = top < 0 || top + poseRowHeight > sheet.height || sheet.width < poseRowWidth;
    // A negative row or one past the last band leaves indices empty, so the pose paints nothing.
    if (ink.sheetRow >= 0 && static_cast<std::size_t>(ink.sheetRow) < sheet.rowInks.size())
        ink.indices = sheet.rowInks[static_cast<std::size_t>(ink.sheetRow)];
}

}  // namespace

// Nothing is kept: each call repeats the whole survey, reading only cached summaries once the
// sheets are known.
BattlerSetInk SheetSurvey::inkOf(std::int32_t battlerSetId) { return survey(battlerSetId); }

// Bit p stands for pose p. Only missingSheet and undecodable count as sheet trouble; a pose with
// no sheet name or of another kind does not.
PoseMasks SheetSurvey::masksOf(std::int32_t battlerSetId) {
    const auto found = masks_.find(battlerSetId);
    if (found != masks_.end()) return found->second;
    PoseMasks masks;
    const BattlerSetInk inks = survey(battlerSetId);
    for (std::size_t p = 0; p < inks.size(); ++p) {
        const std::uint32_t bit = std::uint32_t{1} << p;
        if (inks[p].paintsSomething()) masks.paints |= bit;
        if (inks[p].source == PoseInk::Source::missingSheet || inks[p].source == PoseInk::Source::undecodable)
            masks.sheetTrouble |= bit;
    }
    return masks_.emplace(battlerSetId, masks).first->second;
}

// std::less<> lets a string_view find an entry without building a string; a std::string is built
// only to store a new name.
const std::string& SheetSurvey::sheetPathOf(std::string_view sheetName) {
    auto named = pathOf_.find(sheetName);
    if (named == pathOf_.end()) {
        // A sheet that is not found is remembered too, so that it is probed once.
        std::string path = surelyMissing(sheetName) ? std::string() : findSheetFile(sheetName);
        // Only names that resolve are recorded under their path, and several names may end on one
        // path.
        if (!path.empty()) namesOf_[path].emplace_back(sheetName);
        named = pathOf_.emplace(std::string(sheetName), std::move(path)).first;
    }
    return named->second;
}

// A failed decode is stored too, with no summary and its problem text, so a broken file is tried
// only once. The store receives entry.problem along with the path.
const SurveyedSheet& SheetSurvey::sheet(const std::string& path) {
    auto found = sheets_.find(path);
    if (found == sheets_.end()) {
        SurveyedSheet entry;
        if (const auto decoded = pictures_->picture(common::utf8Path(path), entry.problem))
            entry.summary = summarise(*decoded);
        found = sheets_.emplace(path, std::move(entry)).first;
    }
    return found->second;
}

// Hands back a copy; a path no probe found gives an empty list.
std::vector<std::string> SheetSurvey::namesOf(const std::string& path) const {
    const auto found = namesOf_.find(path);
    return found == namesOf_.end() ? std::vector<std::string>() : found->second;
}

// Sheets already summarised keep their summaries; only sheets read later go through the new store.
void SheetSurvey::readFrom(std::shared_ptr<standin::PictureStore> pictures) { pictures_ = std::move(pictures); }

// The order of the checks picks the Source. A missing pose stays noPoseDef, a nonzero kindFlag
// wins over an empty name, and an unresolved path comes before an undecodable file. Name and row
// are recorded even for skipped poses.
BattlerSetInk SheetSurvey::survey(std::int32_t battlerSetId) {
    BattlerSetInk inks;
    const BattlerSet* set = findBattlerSet(battlerSetId);
    for (std::int32_t p = 0; p < posesPerBattlerSet; ++p) {
        PoseInk& ink = inks[static_cast<std::size_t>(p)];
        const PoseDef* pose = poseDefAt(set, p);
        if (pose == nullptr) continue;
        ink.sheetName = fromHostString(pose->sheetName);
        ink.sheetRow = pose->sheetRow;
        if (pose->kindFlag != 0) {
            ink.source = PoseInk::Source::otherKind;
            continue;
        }
        if (ink.sheetName.empty()) {
            ink.source = PoseInk::Source::noSheetName;
            continue;
        }
        ink.sheetPath = sheetPathOf(ink.sheetName);
        if (ink.sheetPath.empty()) {
            ink.source = PoseInk::Source::missingSheet;
            continue;
        }
        const SurveyedSheet& sheetFile = sheet(ink.sheetPath);
        if (!sheetFile.summary) {
            ink.source = PoseInk::Source::undecodable;
            continue;
        }
        ink.source = PoseInk::Source::painted;
        ink.paletteSize = sheetFile.summary->paletteSize;
        inkOfStrip(*sheetFile.summary, ink);
    }
    return inks;
}

const std::unordered_map<std::string, std::string>& SheetSurvey::lowerCaseNames() {
    namespace fs = std::filesystem;
    if (!lowerCaseNames_) {
        lowerCaseNames_.emplace();
        std::error_code error;
        // The error_code overloads keep a listing failure from throwing, and the loop stops at the
        // first error. An error partway through leaves a partial map with listed_ false.
        for (fs::directory_iterator entry(nativePath(sheetFolder), error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            // If two files lower-case alike, emplace keeps the first one listed.
            lowerCaseNames_->emplace(lowerCase(name), name);
        }
        // A folder that cannot be listed may still hold files a probe finds.
        listed_ = !error || error == std::errc::no_such_file_or_directory;
    }
    return *lowerCaseNames_;
}

// A plain ASCII name that the sheet folder's listing holds in no letter case with any extension
// names no file on any file system, so the plug-in's probe (three looks at the disk) is spared: a
// game of 300,000 missing sheets would make 900,000 of them. Any other name is probed as the
// plug-in probes it.
bool SheetSurvey::surelyMissing(std::string_view sheetName) {
    // Plain means printable ASCII other than space, backslash and slash. Bytes at or above 0x80
    // fail this test whether char is signed or not.
    const bool plain = std::all_of(sheetName.begin(), sheetName.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '\\' && c != '/';
    });
    if (!plain || sheetName.empty()) return false;
    const auto& names = lowerCaseNames();
    // A listing that is only partial cannot prove absence, so the name is probed.
    if (!listed_) return false;
    return std::none_of(sheetExtensions.begin(), sheetExtensions.end(), [&](std::string_view extension) {
        return names.contains(lowerCase(std::string(sheetName) + std::string(extension)));
    });
}

// Called for the side effect of listing the folder. The extension order decides which match is
// returned, and the listing's own spelling is what comes back.
std::string SheetSurvey::caseMismatchedSheet(const std::string& sheetName) {
    lowerCaseNames();
    for (const std::string_view extension : sheetExtensions) {
        const auto found = lowerCaseNames_->find(lowerCase(sheetName + std::string(extension)));
        if (found != lowerCaseNames_->end()) return found->second;
    }
    return {};
}

}  // namespace vestaro::tool
