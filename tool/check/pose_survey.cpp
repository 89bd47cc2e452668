/*
 * For each pose position of a battler set, works out which sheet the pose reads and which palette
 * indices its strip paints. It also looks for sheet files whose names differ from a wanted name
 * only in letter case. surveyBattlerSet walks the positions through the host's battler set records
 * and records the first reason a pose paints nothing. Otherwise it hands the decoded sheet to
 * inkOfStrip. SheetLibrary caches each decoded sheet, or its failure, by path, so a sheet shared
 * by many poses is decoded once.
 */
#include "pose_survey.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "host/host_interface.h"
#include "host/host_path.h"
#include "picture_loader.h"

namespace vestaro::tool {
namespace {

// Each byte goes through unsigned char so std::tolower never receives a negative value.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The non-zero indices of the part of the strip that lies inside both the sheet and a 144 x 48 pose.
void inkOfStrip(const standin::Picture& sheet, PoseInk& ink) {
    // Computed in 64 bits so that a large sheetRow times poseRowHeight cannot overflow. A negative
    // row gives a negative top, and the loop below then starts at y 0.
    const std::int64_t top = std::int64_t{ink.sheetRow} * poseRowHeight;
    const std::int64_t width = std::min<std::int64_t>(sheet.width, poseRowWidth);
    // This is set when any part of the full strip falls outside the sheet. The loops still collect
    // whatever part lies inside.
    ink.stripOutside = top < 0 || top + poseRowHeight > sheet.height || sheet.width < poseRowWidth;
    for (std::int64_t y = std::max<std::int64_t>(top, 0);
         y < std::min<std::int64_t>(top + poseRowHeight, sheet.height); ++y) {
        const std::uint8_t* row = sheet.indices.data() + y * sheet.width;
        // Only the first min(sheet width, poseRowWidth) columns are read, so a narrow sheet is
        // never read past its row.
        for (std::int64_t x = 0; x < width; ++x)
            if (row[x] != sheetMaskColor) ink.indices.set(row[x]);
    }
}

}  // namespace

const standin::Picture* SheetLibrary::sheet(const std::string& path, std::string& problem) {
    auto found = sheets_.find(path);
    // A failed decode is cached as well, so a bad file is not decoded again. problem is copied
    // from the entry on every call, cache hits included.
    if (found == sheets_.end()) {
        Entry entry;
        entry.picture = standin::decodePictureFile(path, entry.problem);
        found = sheets_.emplace(path, std::move(entry)).first;
    }
    problem = found->second.problem;
    // The pointer stays valid after later inserts because std::map never moves its elements.
    return found->second.picture ? &*found->second.picture : nullptr;
}

BattlerSetInk surveyBattlerSet(std::int32_t battlerSetId, SheetLibrary& sheets) {
    BattlerSetInk inks;
    const BattlerSet* set = findBattlerSet(battlerSetId);
    for (std::int32_t p = 0; p < posesPerBattlerSet; ++p) {
        PoseInk& ink = inks[static_cast<std::size_t>(p)];
        const PoseDef* pose = poseDefAt(set, p);
        // Without a pose this entry keeps its default source, noPoseDef, and an empty name and
        // path.
        if (pose == nullptr) continue;
        ink.sheetName = fromHostString(pose->sheetName);
        ink.sheetRow = pose->sheetRow;
        // The checks run in this order, and each one stops the pose at its first reason. A pose of
        // another kind therefore keeps its sheet name and row but is never looked up or decoded.
        if (pose->kindFlag != 0) {
            ink.source = PoseInk::Source::otherKind;
            continue;
        }
        if (ink.sheetName.empty()) {
            ink.source = PoseInk::Source::noSheetName;
            continue;
        }
        ink.sheetPath = findSheetFile(ink.sheetName);
        if (ink.sheetPath.empty()) {
            ink.source = PoseInk::Source::missingSheet;
            continue;
        }
        std::string problem;
        const standin::Picture* sheet = sheets.sheet(ink.sheetPath, problem);
        if (sheet == nullptr) {
            ink.source = PoseInk::Source::undecodable;
            continue;
        }
        ink.source = PoseInk::Source::painted;
        ink.paletteSize = sheet->paletteSize;
        inkOfStrip(*sheet, ink);
    }
    return inks;
}

// Returns the first directory entry whose lowercased name equals the sheet name plus one of the
// extensions, also lowercased. A folder that cannot be opened gives the same empty result as no
// match.
std::string caseMismatchedSheet(const std::string& sheetName) {
    namespace fs = std::filesystem;
    const fs::path folder = nativePath(sheetFolder);
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return {};
    std::vector<std::string> wanted;
    for (const std::string_view extension : sheetExtensions)
        wanted.push_back(lowerCase(sheetName + std::string(extension)));
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (std::find(wanted.begin(), wanted.end(), lowerCase(name)) != wanted.end()) return name;
    }
    return {};
}

}  // namespace vestaro::tool
