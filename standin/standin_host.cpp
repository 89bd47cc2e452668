#include "standin_host.h"

#include "compose/pose_stamp.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <new>
#include <string_view>

#include "host/host_path.h"
#include "picture_loader.h"

namespace vestaro::standin {

struct StandinHost::OwnedImage {
    PaletteImage record{};
    std::vector<std::uint8_t> pixels;
    std::array<PaletteColor, VESTARO_PALETTE_SIZE> palette{};

    OwnedImage() { record.palette = palette.data(); }

    void resize(std::int32_t width, std::int32_t height) {
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        record.width = width;
        record.height = height;
        record.pixels = pixels.empty() ? nullptr : pixels.data();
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

// The palette of the first sheet of the battler set, in pose order, that decodes.
std::array<PaletteColor, VESTARO_PALETTE_SIZE> paletteOf(const BattlerSetEntry* set) {
    if (set != nullptr) {
        for (const PoseEntry& pose : set->poses) {
            if (pose.kind != 0 || pose.sheet.empty()) continue;
            // Found exactly as the plug-in finds it.
            const std::string file = vestaro::findSheetFile(pose.sheet);
            if (file.empty()) continue;
            std::string problem;
            if (auto picture = decodePictureFile(file, problem)) return picture->palette;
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

StandinHost::StandinHost(const GameData& game)
    : battlerSetCount_(game.battlerSetCount), itemCount_(game.itemCount) {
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
        record.weapon = entry->equipment.weapon;
        record.shield = entry->equipment.shield;
        record.armor = entry->equipment.armor;
        record.helmet = entry->equipment.helmet;
        record.accessory = entry->equipment.accessory;
        record.battlerSetOverride = entry->battlerSetOverride;

        std::int32_t effective = entry->battlerSetOverride;
        if (effective == 0) {
            const HeroEntry* heroEntry = game.findHero(entry->hero);
            effective = heroEntry != nullptr ? heroEntry->battlerSet : 0;
        }
        const auto palette = paletteOf(game.findBattlerSet(effective));
        for (std::size_t k = 0; k < hero->images.size(); ++k) {
            auto image = std::make_unique<OwnedImage>();
            image->resize(poseImageWidth, poseImageHeight);
            image->palette = palette;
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
    auto image = std::make_unique<OwnedImage>();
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
        std::cerr << "warning: a picture load was asked for an image this host did not make; "
                     "nothing was loaded\n";
        return;
    }
    const std::string file = nativePath(path != nullptr && path->bytes != nullptr && path->length > 0
                                            ? std::string_view(path->bytes,
                                                               static_cast<std::size_t>(path->length))
                                            : std::string_view());
    // The loader's problem text names the file itself.
    std::string problem = "a picture load without a file name";
    std::optional<Picture> picture;
    if (!file.empty()) picture = decodePictureFile(file, problem);
    if (!picture) {
        owned->resize(0, 0);
        std::cerr << "warning: " << problem << "; the image is left empty (0 x 0)\n";
        return;
    }
    owned->pixels = std::move(picture->indices);
    owned->record.width = picture->width;
    owned->record.height = picture->height;
    owned->record.pixels = owned->pixels.empty() ? nullptr : owned->pixels.data();
    owned->palette = picture->palette;
}

void StandinHost::destroyImage(PaletteImage* image) { createdImages_.erase(image); }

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
