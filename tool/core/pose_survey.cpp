#include "core/pose_survey.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "host/host_interface.h"
#include "host/host_path.h"
#include "picture_loader.h"
#include "utf8_path.h"

namespace vestaro::tool {
namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

SheetSummary summarise(const standin::Picture& sheet) {
    SheetSummary summary;
    summary.width = sheet.width;
    summary.height = sheet.height;
    summary.palette = sheet.palette;
    summary.paletteSize = sheet.paletteSize;
    const std::size_t width = static_cast<std::size_t>(std::min(sheet.width, poseRowWidth));
    const std::size_t rows = static_cast<std::size_t>(sheet.height);
    const std::size_t rowHeight = static_cast<std::size_t>(poseRowHeight);
    summary.rowInks.resize((rows + rowHeight - 1) / rowHeight);
    for (std::size_t y = 0; y < rows; ++y) {
        std::bitset<256>& inks = summary.rowInks[y / rowHeight];
        const std::uint8_t* row = sheet.indices.data() + y * static_cast<std::size_t>(sheet.width);
        for (std::size_t x = 0; x < width; ++x)
            if (row[x] != sheetMaskColor) inks.set(row[x]);
    }
    return summary;
}

// The non-zero indices of the part of the strip that lies inside both the sheet and a 144 x 48 pose.
void inkOfStrip(const SheetSummary& sheet, PoseInk& ink) {
    const std::int64_t top = std::int64_t{ink.sheetRow} * poseRowHeight;
    ink.stripOutside = top < 0 || top + poseRowHeight > sheet.height || sheet.width < poseRowWidth;
    if (ink.sheetRow >= 0 && static_cast<std::size_t>(ink.sheetRow) < sheet.rowInks.size())
        ink.indices = sheet.rowInks[static_cast<std::size_t>(ink.sheetRow)];
}

}  // namespace

const BattlerSetInk& SheetSurvey::inkOf(std::int32_t battlerSetId) {
    auto found = inks_.find(battlerSetId);
    if (found == inks_.end()) found = inks_.emplace(battlerSetId, survey(battlerSetId)).first;
    return found->second;
}

const std::string& SheetSurvey::sheetPathOf(std::string_view sheetName) {
    auto named = pathOf_.find(sheetName);
    if (named == pathOf_.end()) {
        // A sheet that is not found is remembered too, so that it is probed once.
        std::string path = findSheetFile(sheetName);
        if (!path.empty()) found_.emplace_back(path, sheetName);
        named = pathOf_.emplace(std::string(sheetName), std::move(path)).first;
    }
    return named->second;
}

const SurveyedSheet& SheetSurvey::sheet(const std::string& path) {
    auto found = sheets_.find(path);
    if (found == sheets_.end()) {
        SurveyedSheet entry;
        if (standin::decodePictureFileInto(common::utf8Path(path), decoded_, entry.problem))
            entry.summary = summarise(decoded_);
        found = sheets_.emplace(path, std::move(entry)).first;
    }
    return found->second;
}

std::vector<std::string> SheetSurvey::namesOf(const std::string& path) const {
    std::vector<std::string> names;
    for (const auto& [foundPath, name] : found_)
        if (foundPath == path) names.push_back(name);
    return names;
}

void SheetSurvey::releasePixels() { decoded_ = standin::Picture(); }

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
