/*
 * Builds the host's side of a VestaroHostTable from a TestGame and answers the module's callbacks
 * through it. The constructor fills the table with static functions whose context is this object.
 * It then copies templates, battler sets and heroes into heap-owned storage, so every pointer it
 * hands out stays put while the host lives. Each callback casts the context back to the host,
 * looks up what it owns, and counts destroys, releases or loads that name nothing it handed out.
 * Picture loads record their path with '/' separators for loadCount, then read a BMP from the path
 * exactly as given.
 */
#include "loader_host.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "bmp_reader.h"

namespace vestaro::loaderhost {
namespace {

// Size of each pose image, unless the hero's oddImages list gives another size for that slot.
constexpr std::int32_t poseImageWidth = 144;
constexpr std::int32_t poseImageHeight = 48;

// The table's context is the host itself, so each callback casts it back without any check.
LoaderHost& hostOf(void* context) { return *static_cast<LoaderHost*>(context); }

// A file that cannot be opened gives nullopt; the decoder's problem text is not kept.
std::optional<standin::Picture> readBmpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::string problem;
    return standin::decodeBmp(bytes, problem);
}

}  // namespace

LoaderHost::LoaderHost(const TestGame& game)
    : battlerSetCount_(game.battlerSetCount), itemCount_(game.itemCount) {
    // Along with the callbacks, the table carries its version, its own size and this object as the
    // context argument.
    table_.version = VESTARO_HOST_API_VERSION;
    table_.structSize = sizeof(VestaroHostTable);
    table_.context = this;
    table_.partyMember = partyMemberOf;
    table_.heroTemplate = heroTemplateOf;
    table_.battlerSet = battlerSetOf;
    table_.battlerSetCount = battlerSetCountOf;
    table_.itemCount = itemCountOf;
    table_.createImage = createImageIn;
    table_.loadPicture = loadPictureIn;
    table_.destroyImage = destroyImageIn;
    table_.makeString = makeStringIn;
    table_.releaseString = releaseStringIn;

    for (const auto& [heroId, defaultSet] : game.heroTemplates) templates_[heroId] = HeroTemplate{defaultSet};

    // The poses, names and HostStrings live in the set's own heap objects, and the names sit
    // behind unique_ptr, so the addresses in def.sheetName and HostString.bytes stay fixed while
    // the vectors grow.
    for (const auto& [id, poses] : game.battlerSets) {
        auto owned = std::make_unique<OwnedBattlerSet>();
        for (const PoseSpec& pose : poses) {
            PoseDef def{};
            def.sheetRow = pose.sheetRow;
            def.kindFlag = pose.kindFlag;
            if (pose.sheetName) {
                // Host strings are not zero-terminated: the name ends inside a longer text.
                owned->names.push_back(std::make_unique<std::string>(*pose.sheetName + "#tail"));
                owned->strings.push_back(std::make_unique<HostString>(HostString{
                    owned->names.back()->data(), static_cast<std::int32_t>(pose.sheetName->size())}));
                def.sheetName = owned->strings.back().get();
            }
            owned->poses.push_back(def);
        }
        // The pose pointer is taken only after every push_back, since an earlier push could
        // reallocate; the vector is not changed afterwards.
        owned->set.poses = owned->poses.data();
        owned->set.poseCount = static_cast<std::int32_t>(owned->poses.size());
        battlerSets_[id] = std::move(owned);
    }

    for (const HeroSpec& spec : game.heroes) {
        auto hero = std::make_unique<OwnedHero>();
        HeroRecord& record = hero->record;
        record.heroId = spec.heroId;
        record.weapon = spec.weapon;
        record.shield = spec.shield;
        record.armor = spec.armor;
        record.helmet = spec.helmet;
        record.accessory = spec.accessory;
        record.battlerSetOverride = spec.battlerSetOverride;
        // An index listed in absentImages leaves both the owned slot and record.poseImages[k]
        // null. If oddImages names an index twice, the last entry's size wins.
        for (std::int32_t k = 0; k < VESTARO_POSE_IMAGE_COUNT; ++k) {
            if (std::find(spec.absentImages.begin(), spec.absentImages.end(), k) != spec.absentImages.end())
                continue;
            auto& image = hero->images[static_cast<std::size_t>(k)];
            image = std::make_unique<OwnedImage>();
            std::int32_t width = poseImageWidth;
            std::int32_t height = poseImageHeight;
            for (const OddImage& odd : spec.oddImages)
                if (odd.index == k) {
                    width = odd.width;
                    height = odd.height;
                }
            resize(*image, width, height);
            record.poseImages[k] = &image->image;
        }
        // at() throws std::out_of_range for a position outside 0..3, so such a spec fails
        // construction. A later hero at the same position replaces the pointer, while both stay
        // owned in heroes_.
        party_.at(static_cast<std::size_t>(spec.position)) = &record;
        heroes_.push_back(std::move(hero));
    }
}

LoaderHost::~LoaderHost() = default;

// Pixels are zero-filled, width*height of them; a 0x0 image gets null pixels, and the palette
// always points at the owned array.
void LoaderHost::resize(OwnedImage& image, std::int32_t width, std::int32_t height) {
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    image.image.width = width;
    image.image.height = height;
    image.image.pixels = image.pixels.empty() ? nullptr : image.pixels.data();
    image.image.palette = image.palette.data();
}

const HeroRecord* LoaderHost::partyMember(std::int32_t position) const {
    // Out-of-range positions and empty slots both give null.
    if (position < 0 || position >= static_cast<std::int32_t>(party_.size())) return nullptr;
    return party_[static_cast<std::size_t>(position)];
}

// Absent pose images are skipped, since their slots are null.
void LoaderHost::fillPoseImages(std::uint8_t value) {
    for (const auto& hero : heroes_)
        for (const auto& image : hero->images)
            if (image) std::fill(image->pixels.begin(), image->pixels.end(), value);
}

int LoaderHost::loadCount(const std::string& file) const {
    // Only exact matches count: a load of "pics\\a.bmp" was recorded as "pics/a.bmp", so it
    // matches loadCount("pics/a.bmp") only.
    return static_cast<int>(std::count(loads_.begin(), loads_.end(), file));
}

// Same bounds rule as partyMember, but the record is returned non-const for the module to change.
HeroRecord* LoaderHost::partyMemberOf(void* context, std::int32_t position) {
    LoaderHost& host = hostOf(context);
    if (position < 0 || position >= static_cast<std::int32_t>(host.party_.size())) return nullptr;
    return host.party_[static_cast<std::size_t>(position)];
}

const HeroTemplate* LoaderHost::heroTemplateOf(void* context, std::int32_t heroId) {
    const LoaderHost& host = hostOf(context);
    const auto found = host.templates_.find(heroId);
    return found == host.templates_.end() ? nullptr : &found->second;
}

const BattlerSet* LoaderHost::battlerSetOf(void* context, std::int32_t id) {
    const LoaderHost& host = hostOf(context);
    const auto found = host.battlerSets_.find(id);
    return found == host.battlerSets_.end() ? nullptr : &found->second->set;
}

std::int32_t LoaderHost::battlerSetCountOf(void* context) { return hostOf(context).battlerSetCount_; }

std::int32_t LoaderHost::itemCountOf(void* context) { return hostOf(context).itemCount_; }

PaletteImage* LoaderHost::createImageIn(void* context) {
    LoaderHost& host = hostOf(context);
    auto image = std::make_unique<OwnedImage>();
    // A new working image starts at 0x0 with null pixels. It is keyed by its PaletteImage address,
    // which stays fixed because the OwnedImage is on the heap.
    resize(*image, 0, 0);
    PaletteImage* made = &image->image;
    host.workingImages_.emplace(made, std::move(image));
    return made;
}

void LoaderHost::loadPictureIn(void* context, PaletteImage* image, const HostString* path,
                               std::uint8_t /*flag*/) {
    LoaderHost& host = hostOf(context);
    const auto found = host.workingImages_.find(image);
    // Only images from createImageIn are accepted; a pose image or an unknown pointer counts as a
    // misuse and is left untouched.
    if (found == host.workingImages_.end()) {
        ++host.misuses_;
        return;
    }
    OwnedImage& owned = *found->second;
    std::string pathText;
    // A null or empty path gives empty text, which is still recorded and then fails to open.
    if (path != nullptr && path->bytes != nullptr && path->length > 0)
        pathText.assign(path->bytes, static_cast<std::size_t>(path->length));
    // '\\' becomes '/' only in the recorded copy; the file is opened with the original text.
    std::string counted = pathText;
    std::replace(counted.begin(), counted.end(), '\\', '/');
    host.loads_.push_back(counted);

    // The path is the module's own, handed to the file functions as it is.
    const std::optional<standin::Picture> picture = readBmpFile(pathText);
    if (!picture) {
        // A failed read resets the image to 0x0, so an earlier picture does not linger.
        resize(owned, 0, 0);
        return;
    }
    owned.pixels = picture->indices;
    owned.image.width = picture->width;
    owned.image.height = picture->height;
    owned.image.pixels = owned.pixels.empty() ? nullptr : owned.pixels.data();
    // Only as many entries as the picture's palette has are overwritten; the rest keep their
    // earlier values.
    std::copy(picture->palette.begin(), picture->palette.end(), owned.palette.begin());
}

void LoaderHost::destroyImageIn(void* context, PaletteImage* image) {
    LoaderHost& host = hostOf(context);
    // Null is ignored and not counted; an unknown or already destroyed image counts as a misuse.
    if (image == nullptr) return;
    if (host.workingImages_.erase(image) == 0) ++host.misuses_;
}

HostString* LoaderHost::makeStringIn(void* context, const char* bytes, std::int32_t length) {
    LoaderHost& host = hostOf(context);
    auto owned = std::make_unique<OwnedString>();
    // A null pointer or a length of zero or less gives an empty string of length 0.
    if (bytes != nullptr && length > 0) owned->bytes.assign(bytes, static_cast<std::size_t>(length));
    owned->string = HostString{owned->bytes.data(), static_cast<std::int32_t>(owned->bytes.size())};
    HostString* made = &owned->string;
    host.strings_.emplace(made, std::move(owned));
    return made;
}

void LoaderHost::releaseStringIn(void* context, HostString* string) {
    LoaderHost& host = hostOf(context);
    if (string == nullptr) return;
    // Releasing the same string twice counts as a misuse, because the first release already erased
    // it.
    if (host.strings_.erase(string) == 0) ++host.misuses_;
}

}  // namespace vestaro::loaderhost
