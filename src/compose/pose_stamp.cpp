#include "compose/pose_stamp.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "host/host_interface.h"
#include "host/host_path.h"
#include "host/palette_image.h"
#include "host/regular_file.h"

namespace vestaro {
namespace {

// Copies the strip of `sheetRow` onto the pose image at (0, 0), clipped so that nothing outside
// either image is read or written; each pixel that is copied lands where the whole strip would have
// put it. The arithmetic is 64-bit: sheetRow * 48 does not fit 32 bits for every row.
void copyStrip(PaletteImage& pose, const PaletteImage& sheet, std::int32_t sheetRow) {
    const std::int64_t stripTop = std::int64_t{sheetRow} * poseRowHeight;
    const std::int64_t width = std::min({std::int64_t{poseRowWidth}, std::int64_t{sheet.width},
                                         std::int64_t{pose.width}});
    const std::int64_t firstRow = std::max<std::int64_t>(0, -stripTop);
    const std::int64_t endRow = std::min({std::int64_t{poseRowHeight}, sheet.height - stripTop,
                                          std::int64_t{pose.height}});
    if (width <= 0 || endRow <= firstRow) return;
    blit(pose, 0, static_cast<std::int32_t>(firstRow), sheet, 0,
         static_cast<std::int32_t>(stripTop + firstRow), static_cast<std::int32_t>(width),
         static_cast<std::int32_t>(endRow - firstRow), sheetMaskColor);
}

}  // namespace

std::string findSheetFile(std::string_view sheetName) {
    // The extensions hold no separator, so the folder and name are turned into a native path once
    // and each extension is put after them.
    std::string hostStem;
    hostStem.reserve(sheetFolder.size() + sheetName.size());
    hostStem.append(sheetFolder).append(sheetName);
    std::string candidate = nativePath(hostStem);
    // A zero byte would end the name the file system sees, so such a name can name no file.
    if (candidate.find('\0') != std::string::npos) return {};
    const std::size_t stemLength = candidate.size();
    for (const std::string_view extension : sheetExtensions) {
        candidate.resize(stemLength);
        candidate.append(extension);
        // Only a regular file is a sheet: a folder named like one is passed over, as on Windows,
        // and a FIFO would block the open.
        if (isRegularFile(candidate) && opensForReading(candidate)) return candidate;
    }
    return {};
}

SheetCache::SheetCache(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}

SheetCache::~SheetCache() = default;

void SheetCache::ImageRelease::operator()(PaletteImage* image) const { destroyImage(image); }

const PaletteImage* SheetCache::sheet(std::string_view sheetName) {
    // The poses of a battler set mostly share one sheet: asked again for the sheet just given, the
    // cache gives it without looking the name and the path up.
    if (last_ != nullptr && sheetName == lastName_) return last_;
    // Copied before any host call, which might move the host's string.
    lastName_.assign(sheetName);
    last_ = lookUp(lastName_);
    return last_;
}

const PaletteImage* SheetCache::lookUp(std::string_view sheetName) {
    auto named = pathOf_.find(sheetName);
    if (named == pathOf_.end()) {
        // A sheet that is not found is remembered too, so it is probed once.
        std::string name(sheetName);
        std::string path = findSheetFile(name);
        named = pathOf_.emplace(std::move(name), std::move(path)).first;
    }
    const std::string& path = named->second;
    if (path.empty()) return nullptr;
    if (const auto held = held_.find(path); held != held_.end()) return held->second.get();
    if (spare_ != nullptr && sparePath_ == path) return spare_.get();

    if (spare_ == nullptr) spare_.reset(createImage());
    // Without a working image there is nothing to load a sheet into: as if no sheet were found.
    if (spare_ == nullptr) return nullptr;
    loadFile(*spare_, path, true, true);
    sparePath_ = path;
    const std::size_t bytes = static_cast<std::size_t>(std::max(spare_->width, 0)) *
                              static_cast<std::size_t>(std::max(spare_->height, 0));
    if (bytes > budgetBytes_ - heldBytes_) return spare_.get();
    heldBytes_ += bytes;
    sparePath_.clear();
    return held_.emplace(path, std::move(spare_)).first->second.get();
}

void stampBattlerSet(std::int32_t battlerSetId, HeroRecord& hero, SheetCache& sheets) {
    const BattlerSet* battlerSet = findBattlerSet(battlerSetId);
    for (std::int32_t p = 0; p < posesPerBattlerSet; ++p) {
        const PoseDef* pose = poseDefAt(battlerSet, p);
        if (pose == nullptr || pose->kindFlag != 0) continue;
        PaletteImage* target = poseImage(hero, p);
        if (target == nullptr) continue;
        // Copied by the cache before any host call.
        const std::string_view sheetName = hostStringBytes(pose->sheetName);
        if (sheetName.empty()) continue;
        if (const PaletteImage* sheet = sheets.sheet(sheetName))
            copyStrip(*target, *sheet, pose->sheetRow);
    }
}

}  // namespace vestaro
