#include "standin_host.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <set>
#include <string_view>
#include <system_error>

#include "compose/pose_stamp.h"
#include "host/host_path.h"
#include "printable_text.h"
#include "rules/equip_slot.h"
#include "utf8_path.h"

namespace vestaro::standin {

// The record the plug-in sees and the picture behind it. A picture load decodes straight into the
// picture, whose pixel vector keeps its room from load to load.
struct StandinHost::OwnedImage {
    PaletteImage record{};
    Picture picture;

    OwnedImage() { reset(); }

    // As made: 0 x 0, without pixels, every palette entry zero.
    void reset() {
        picture.palette = {};
        picture.paletteSize = 0;
        record = PaletteImage{};
        record.palette = picture.palette.data();
        resize(0, 0);
    }

    void resize(std::int32_t width, std::int32_t height) {
        picture.indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        picture.width = width;
        picture.height = height;
        showPixels();
    }

    // Points the record at the picture's pixels and size.
    void showPixels() {
        record.width = picture.width;
        record.height = picture.height;
        record.pixels = picture.indices.empty() ? nullptr : picture.indices.data();
    }
};

struct StandinHost::OwnedString {
    std::string bytes;
    HostString record{};

    explicit OwnedString(std::string text) : bytes(std::move(text)) {
        record.bytes = bytes.data();
        record.length = static_cast<std::int32_t>(bytes.size());
    }
};

struct StandinHost::Hero {
    HeroRecord record{};
    std::array<std::unique_ptr<OwnedImage>, VESTARO_POSE_IMAGE_COUNT> images;
};

namespace {

// The plug-in holds the sheets of a pass at once and hands them all back at its end: destroyed
// images, pixel room included, are kept for the next pass up to these bounds.
constexpr std::size_t maxSpareImages = 64;
constexpr std::size_t maxSpareBytes = std::size_t{64} << 20;

StandinHost& hostOf(void* context) { return *static_cast<StandinHost*>(context); }

// The table's entries: C functions over the host in the context; no exception leaves them.
HeroRecord* tablePartyMember(void* context, std::int32_t position) noexcept {
    return hostOf(context).partyMember(position);
}
const HeroTemplate* tableHeroTemplate(void* context, std::int32_t heroId) noexcept {
    return hostOf(context).heroTemplate(heroId);
}
const BattlerSet* tableBattlerSet(void* context, std::int32_t id) noexcept {
    return hostOf(context).battlerSet(id);
}
std::int32_t tableBattlerSetCount(void* context) noexcept {
    return hostOf(context).battlerSetCount();
}
std::int32_t tableItemCount(void* context) noexcept { return hostOf(context).itemCount(); }
PaletteImage* tableCreateImage(void* context) noexcept {
    try {
        return hostOf(context).createImage();
    } catch (...) {
        return nullptr;
    }
}
void tableLoadPicture(void* context, PaletteImage* image, const HostString* path,
                      std::uint8_t flag) noexcept {
    try {
        hostOf(context).loadPicture(image, path, flag);
    } catch (...) {
        if (image != nullptr) {
            image->width = 0;
            image->height = 0;
        }
    }
}
void tableDestroyImage(void* context, PaletteImage* image) noexcept {
    hostOf(context).destroyImage(image);
}
HostString* tableMakeString(void* context, const char* bytes, std::int32_t length) noexcept {
    try {
        return hostOf(context).makeString(bytes, length);
    } catch (...) {
        return nullptr;
    }
}
void tableReleaseString(void* context, HostString* string) noexcept {
    hostOf(context).releaseString(string);
}

// The host's own look-up of a sheet: the first of the sheet folder + name + each sheet extension
// that is a file, as a native path; empty when there is none.
std::string sheetFileOf(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return {};
    const std::string stem = nativePath(std::string(sheetFolder) + std::string(name));
    for (const std::string_view extension : sheetExtensions) {
        std::string file = stem + std::string(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(common::utf8Path(file), error)) return file;
    }
    return {};
}

// The palette of the first sheet of the battler set, in pose order, that decodes. Each sheet is
// tried once: one that does not decode would cost a decode for every pose that names it.
std::array<PaletteColor, VESTARO_PALETTE_SIZE> paletteOf(const BattlerSetEntry* set, PictureStore& pictures) {
    if (set != nullptr) {
        std::set<std::string_view> tried;
        for (const PoseEntry& pose : set->poses) {
            if (pose.kind != 0 || pose.sheet.empty() || !tried.insert(pose.sheet).second) continue;
            const std::string file = sheetFileOf(pose.sheet);
            if (file.empty()) continue;
            std::string problem;
            if (const auto picture = pictures.picture(common::utf8Path(file), problem)) return picture->palette;
        }
    }
    return greyRamp();
}

}  // namespace

std::array<PaletteColor, VESTARO_PALETTE_SIZE> greyRamp() {
    std::array<PaletteColor, VESTARO_PALETTE_SIZE> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        palette[i] = PaletteColor{level, level, level, 255};
    }
    return palette;
}

std::array<PaletteColor, VESTARO_PALETTE_SIZE> poseImagePalette(const GameData& game,
                                                                std::int32_t battlerSetId,
                                                                PictureStore& pictures) {
    return paletteOf(game.findBattlerSet(battlerSetId), pictures);
}

StandinHost::StandinHost(const GameData& game) : StandinHost(game, PictureStore::keepingNothing()) {}

StandinHost::StandinHost(const GameData& game, std::shared_ptr<PictureStore> pictures)
    : pictures_(std::move(pictures)),
      battlerSetCount_(game.battlerSetCount), itemCount_(game.itemCount) {
    for (const BattlerSetEntry& set : game.battlerSets) {
        std::vector<PoseDef>& poses = poseDefs_[set.id];
        for (const PoseEntry& pose : set.poses) {
            PoseDef def{};
            if (!pose.sheet.empty()) {
                sheetNames_.push_back(std::make_unique<OwnedString>(pose.sheet));
                def.sheetName = &sheetNames_.back()->record;
            }
            def.sheetRow = pose.row;
            def.kindFlag = pose.kind;
            poses.push_back(def);
        }
        battlerSets_[set.id] =
            BattlerSet{poses.empty() ? nullptr : poses.data(), static_cast<std::int32_t>(poses.size())};
    }
    for (const HeroEntry& hero : game.heroes) heroTemplates_[hero.id] = HeroTemplate{hero.battlerSet};

    for (std::size_t position = 0; position < party_.size(); ++position) {
        const std::optional<PartyEntry>& entry = game.party[position];
        if (!entry) continue;
        auto hero = std::make_unique<Hero>();
        HeroRecord& record = hero->record;
        record.heroId = entry->hero;
        copyEquipment(record, entry->equipment);
        record.battlerSetOverride = entry->battlerSetOverride;

        std::int32_t effective = entry->battlerSetOverride;
        if (effective == 0) {
            const HeroEntry* heroEntry = game.findHero(entry->hero);
            effective = heroEntry != nullptr ? heroEntry->battlerSet : 0;
        }
        const auto palette = poseImagePalette(game, effective, *pictures_);
        for (std::size_t k = 0; k < hero->images.size(); ++k) {
            auto image = std::make_unique<OwnedImage>();
            image->resize(poseImageWidth, poseImageHeight);
            image->picture.palette = palette;
            record.poseImages[k] = &image->record;
            hero->images[k] = std::move(image);
        }
        party_[position] = std::move(hero);
    }

    table_.version = VESTARO_HOST_API_VERSION;
    table_.structSize = sizeof(VestaroHostTable);
    table_.context = this;
    table_.partyMember = tablePartyMember;
    table_.heroTemplate = tableHeroTemplate;
    table_.battlerSet = tableBattlerSet;
    table_.battlerSetCount = tableBattlerSetCount;
    table_.itemCount = tableItemCount;
    table_.createImage = tableCreateImage;
    table_.loadPicture = tableLoadPicture;
    table_.destroyImage = tableDestroyImage;
    table_.makeString = tableMakeString;
    table_.releaseString = tableReleaseString;
}

StandinHost::~StandinHost() = default;

HeroRecord* StandinHost::partyMember(std::int32_t position) {
    if (position < 0 || position >= static_cast<std::int32_t>(party_.size())) return nullptr;
    const auto& hero = party_[static_cast<std::size_t>(position)];
    return hero ? &hero->record : nullptr;
}

const HeroTemplate* StandinHost::heroTemplate(std::int32_t heroId) const {
    const auto it = heroTemplates_.find(heroId);
    return it == heroTemplates_.end() ? nullptr : &it->second;
}

const BattlerSet* StandinHost::battlerSet(std::int32_t id) const {
    const auto it = battlerSets_.find(id);
    return it == battlerSets_.end() ? nullptr : &it->second;
}

PaletteImage* StandinHost::createImage() {
    std::unique_ptr<OwnedImage> image;
    if (spareImages_.empty()) {
        image = std::make_unique<OwnedImage>();
    } else {
        image = std::move(spareImages_.back());
        spareImages_.pop_back();
        spareBytes_ -= image->picture.indices.capacity();
    }
    PaletteImage* record = &image->record;
    createdImages_.emplace(record, std::move(image));
    return record;
}

StandinHost::OwnedImage* StandinHost::findImage(PaletteImage* image) {
    if (const auto it = createdImages_.find(image); it != createdImages_.end())
        return it->second.get();
    for (const auto& hero : party_) {
        if (!hero) continue;
        for (const auto& owned : hero->images)
            if (&owned->record == image) return owned.get();
    }
    return nullptr;
}

void StandinHost::loadPicture(PaletteImage* image, const HostString* path, std::uint8_t /*flag*/) {
    OwnedImage* owned = findImage(image);
    if (owned == nullptr) {
        std::cerr << "vestaro: warning: a picture load was asked for an image this host did not make; "
                     "nothing was loaded\n";
        return;
    }
    const std::string file = nativePath(path != nullptr && path->bytes != nullptr && path->length > 0
                                            ? std::string_view(path->bytes,
                                                               static_cast<std::size_t>(path->length))
                                            : std::string_view());
    // The name is one this host gave the module, handed back as bytes: UTF-8, which the module's
    // own opens read alike as the tool's ANSI code page (its manifest).
    // The loader's problem text names the file itself.
    std::string problem = "a picture load without a file name";
    if (file.empty() || !pictures_->loadInto(common::utf8Path(file), owned->picture, problem)) {
        // A failed load keeps the palette the image had.
        owned->resize(0, 0);
        std::cerr << "vestaro: warning: " << common::printable(problem) << "; the image is left empty (0 x 0)\n";
        return;
    }
    owned->showPixels();
}

void StandinHost::destroyImage(PaletteImage* image) {
    const auto it = createdImages_.find(image);
    if (it == createdImages_.end()) return;
    // Kept for the next createImage, which hands it out as new, pixel room included.
    std::unique_ptr<OwnedImage> spare = std::move(it->second);
    createdImages_.erase(it);
    spare->reset();
    const std::size_t bytes = spare->picture.indices.capacity();
    if (spareImages_.size() < maxSpareImages && bytes <= maxSpareBytes - spareBytes_) {
        spareBytes_ += bytes;
        spareImages_.push_back(std::move(spare));
    }
}

HostString* StandinHost::makeString(const char* bytes, std::int32_t length) {
    if (length < 0 || (bytes == nullptr && length > 0)) return nullptr;
    auto string = std::make_unique<OwnedString>(
        std::string(bytes == nullptr ? "" : bytes, static_cast<std::size_t>(length)));
    HostString* record = &string->record;
    strings_.emplace(record, std::move(string));
    return record;
}

void StandinHost::releaseString(HostString* string) { strings_.erase(string); }

}  // namespace vestaro::standin
