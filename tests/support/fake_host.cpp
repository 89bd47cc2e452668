/*
 * A fake host for tests that hands the plug-in a table of C function pointers. Its context pointer
 * leads back to the FakeHost, so each table function recovers the host with hostOf and answers
 * from maps the test filled through the setters. Working images and host strings are heap-owned in
 * maps keyed by the very pointer handed out, which lets destroyImage and releaseString notice
 * pointers the host never made or already freed. Pictures come from a reader function, from raw
 * files, or from the in-memory map, in that order of preference.
 */
#include "fake_host.h"

#include <cstring>
#include <fstream>
#include <system_error>
#include <stdexcept>
#include <utility>

namespace vestaro::fake {
namespace {

// The first four bytes of a raw picture file; readRawPicture compares them before it reads either
// size.
constexpr char rawMagic[4] = {'V', 'R', 'A', 'W'};

// Valid only while the FakeHost lives, since the constructor stores `this` as the table's context.
FakeHost& hostOf(void* context) { return *static_cast<FakeHost*>(context); }

void putInt32(std::string& out, std::int32_t value) {
    // Lowest byte first; a negative value keeps its two's-complement bits through the unsigned
    // cast, so getInt32 gives it back unchanged.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
}

std::int32_t getInt32(const std::string& in, std::size_t at) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// Decodes writeRawPicture's format; anything else gives a 0 x 0 picture.
Picture readRawPicture(const std::string& path) {
    std::error_code error;
    // The error_code overload turns a missing file into an empty picture instead of an exception.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
    // 12 bytes cover the magic and the two sizes, so both getInt32 calls below stay inside the
    // string.
    if (bytes.size() < 12 || bytes.compare(0, 4, rawMagic, 4) != 0) return {};
    const std::int32_t width = getInt32(bytes, 4);
    const std::int32_t height = getInt32(bytes, 8);
    // The pixel bytes must number exactly width * height, so a 3 x 2 picture needs an 18-byte
    // file. Negative sizes are refused before the cast to size_t.
    if (width < 0 || height < 0 ||
        bytes.size() - 12 != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    return Picture{width, height, std::vector<std::uint8_t>(bytes.begin() + 12, bytes.end())};
}

}  // namespace

Picture filledPicture(std::int32_t width, std::int32_t height, std::uint8_t value) {
    return Picture{width, height,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                                 static_cast<std::size_t>(height),
                                             value)};
}

// Writes picture.pixels as they are; if their count differs from width * height, readRawPicture
// later refuses the file.
void writeRawPicture(const std::filesystem::path& file, const Picture& picture) {
    std::string bytes(rawMagic, 4);
    putInt32(bytes, picture.width);
    putInt32(bytes, picture.height);
    bytes.append(picture.pixels.begin(), picture.pixels.end());
    // A bare file name has an empty parent, which create_directories would not take.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state covers both a failed open and a failed write.
    if (!out) throw std::runtime_error("cannot write test picture " + file.string());
}

// Because the table carries `this` as its context, a copy of the host would leave that table
// pointing at the original; copying is deleted for that reason.
FakeHost::FakeHost() {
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
}

FakeHost::~FakeHost() = default;

void FakeHost::setPixels(OwnedImage& image, std::int32_t width, std::int32_t height,
                         std::vector<std::uint8_t> pixels) {
    // Moved in, never copied into the old buffer: every image owns a buffer of exactly its size, so
    // AddressSanitizer sees any access past its last pixel.
    image.pixels = std::move(pixels);
    image.image.width = width;
    image.image.height = height;
    // A 0 x 0 image gets null pixels, which pixelsOf and fillImage treat as empty.
    image.image.pixels = image.pixels.empty() ? nullptr : image.pixels.data();
    // Re-pointed on every call so the image always refers to its own palette array.
    image.image.palette = image.palette.data();
}

// Records and images sit behind unique_ptr, so growing heroes_ moves neither; the returned
// reference and every poseImages pointer stay valid while the host lives.
HeroRecord& FakeHost::addHero(std::int32_t heroId, std::int32_t imageWidth,
                             std::int32_t imageHeight) {
    auto hero = std::make_unique<OwnedHero>();
    hero->record.heroId = heroId;
    for (std::size_t k = 0; k < hero->images.size(); ++k) {
        hero->images[k] = std::make_unique<OwnedImage>();
        setPixels(*hero->images[k], imageWidth, imageHeight,
                  std::vector<std::uint8_t>(
                      static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(imageHeight), 0));
        hero->record.poseImages[k] = &hero->images[k]->image;
    }
    heroes_.push_back(std::move(hero));
    return heroes_.back()->record;
}

void FakeHost::setPartyMember(std::int32_t position, HeroRecord* hero) {
    // at() throws std::out_of_range outside the four slots, while partyMemberOf answers null for
    // the same positions.
    party_.at(static_cast<std::size_t>(position)) = hero;
}

// Finds the hero by address, so only records returned by addHero qualify; at() throws
// std::out_of_range for a bad k.
PaletteImage& FakeHost::resizeImage(HeroRecord& hero, std::int32_t k, std::int32_t width,
                                    std::int32_t height, std::uint8_t fill) {
    for (auto& owned : heroes_) {
        if (&owned->record != &hero) continue;
        auto& image = owned->images.at(static_cast<std::size_t>(k));
        if (!image) image = std::make_unique<OwnedImage>();
        Picture picture = filledPicture(width, height, fill);
        setPixels(*image, picture.width, picture.height, std::move(picture.pixels));
        // Re-pointing also puts back an image cleared by removeImage.
        hero.poseImages[k] = &image->image;
        return image->image;
    }
    throw std::logic_error("resizeImage: not a hero of this host");
}

void FakeHost::removeImage(HeroRecord& hero, std::int32_t k) {
    // Only the record's pointer is cleared; the owned image remains, so resizeImage can bring it
    // back.
    hero.poseImages[k] = nullptr;
}

void FakeHost::setHeroTemplate(std::int32_t heroId, std::int32_t defaultBattlerSet) {
    templates_[heroId] = HeroTemplate{defaultBattlerSet};
}

// A second call with the same id replaces the whole set, so pointers that battlerSetOf gave
// earlier for that id no longer point into a live set.
void FakeHost::setBattlerSet(std::int32_t id, const std::vector<Pose>& poses) {
    auto owned = std::make_unique<OwnedBattlerSet>();
    for (const Pose& pose : poses) {
        PoseDef def{};
        def.sheetRow = pose.sheetRow;
        def.kindFlag = pose.kindFlag;
        if (pose.sheetName) {
            // Host strings are not zero-terminated: this one ends inside a longer text, so a
            // reader that looks for a terminating zero gets the wrong name.
            owned->names.push_back(std::make_unique<std::string>(*pose.sheetName + "~tail"));
            owned->strings.push_back(std::make_unique<HostString>(HostString{
                owned->names.back()->data(), static_cast<std::int32_t>(pose.sheetName->size())}));
            def.sheetName = owned->strings.back().get();
        }
        owned->poses.push_back(def);
    }
    // Taken only after every push_back, since each one may reallocate the vector.
    owned->set.poses = owned->poses.empty() ? nullptr : owned->poses.data();
    owned->set.poseCount = static_cast<std::int32_t>(owned->poses.size());
    battlerSets_[id] = std::move(owned);
}

void FakeHost::setPicture(const std::string& path, Picture picture) {
    pictures_[path] = std::move(picture);
}

void FakeHost::setNewImage(std::int32_t width, std::int32_t height, std::uint8_t fill) {
    newImage_ = filledPicture(width, height, fill);
}

int FakeHost::loadCount(const std::string& path) const {
    int count = 0;
    for (const Load& load : loads_) count += load.path == path ? 1 : 0;
    return count;
}

// Finds only images made by createImage; hero pose images are never in this map.
FakeHost::OwnedImage* FakeHost::findImage(const PaletteImage* image) {
    const auto found = workingImages_.find(image);
    return found == workingImages_.end() ? nullptr : found->second.get();
}

Picture FakeHost::pictureFor(const std::string& path) const {
    // An unknown path in the map gives a 0 x 0 picture, as a failed file read does.
    if (pictureReader_) return pictureReader_(path);
    if (readFromFiles_) return readRawPicture(path);
    const auto found = pictures_.find(path);
    return found == pictures_.end() ? Picture{} : found->second;
}

HeroRecord* FakeHost::partyMemberOf(void* context, std::int32_t position) {
    const FakeHost& host = hostOf(context);
    // Empty slots hold null, so an unfilled position and one out of range look the same to the
    // plug-in.
    if (position < 0 || position >= static_cast<std::int32_t>(host.party_.size())) return nullptr;
    return host.party_[static_cast<std::size_t>(position)];
}

const HeroTemplate* FakeHost::heroTemplateOf(void* context, std::int32_t heroId) {
    const FakeHost& host = hostOf(context);
    const auto found = host.templates_.find(heroId);
    // A later setHeroTemplate for the same id assigns into the same map node, so this pointer
    // stays valid but sees the new value.
    return found == host.templates_.end() ? nullptr : &found->second;
}

const BattlerSet* FakeHost::battlerSetOf(void* context, std::int32_t id) {
    const FakeHost& host = hostOf(context);
    const auto found = host.battlerSets_.find(id);
    return found == host.battlerSets_.end() ? nullptr : &found->second->set;
}

std::int32_t FakeHost::battlerSetCountOf(void* context) { return hostOf(context).battlerSetCount_; }

std::int32_t FakeHost::itemCountOf(void* context) { return hostOf(context).itemCount_; }

PaletteImage* FakeHost::createImageIn(void* context) {
    FakeHost& host = hostOf(context);
    // Checked before anything is made or counted, so a refused call leaves createdImageCount
    // unchanged.
    if (host.createImageFails_) return nullptr;
    auto image = std::make_unique<OwnedImage>();
    // newImage_.pixels is passed by value, so every working image gets its own buffer.
    setPixels(*image, host.newImage_.width, host.newImage_.height, host.newImage_.pixels);
    PaletteImage* made = &image->image;
    host.workingImages_.emplace(made, std::move(image));
    ++host.createdImages_;
    return made;
}

void FakeHost::loadPictureIn(void* context, PaletteImage* image, const HostString* path,
                             std::uint8_t flag) {
    FakeHost& host = hostOf(context);
    OwnedImage* owned = host.findImage(image);
    // A load into an unknown image is only counted as a misuse; it is not logged in loads_.
    if (owned == nullptr) {
        ++host.misuses_;
        return;
    }
    std::string pathText;
    // A null string, null bytes, or a length of zero or less all log as the empty path.
    if (path != nullptr && path->bytes != nullptr && path->length > 0)
        pathText.assign(path->bytes, static_cast<std::size_t>(path->length));
    host.loads_.push_back(Load{pathText, flag, image->loadSetting});
    Picture picture = host.pictureFor(pathText);
    // The image takes the picture's size, so a 0 x 0 working image loaded with a 144 x 48 picture
    // becomes 144 x 48.
    setPixels(*owned, picture.width, picture.height, std::move(picture.pixels));
}

void FakeHost::destroyImageIn(void* context, PaletteImage* image) {
    FakeHost& host = hostOf(context);
    if (image == nullptr) return;
    // A null pointer is ignored without a misuse; destroying the same image twice counts one
    // misuse, because the second erase finds nothing.
    if (host.workingImages_.erase(image) == 0) ++host.misuses_;
}

HostString* FakeHost::makeStringIn(void* context, const char* bytes, std::int32_t length) {
    FakeHost& host = hostOf(context);
    auto owned = std::make_unique<OwnedString>();
    // A length of zero or less makes an empty string of length 0.
    if (length > 0) owned->bytes.assign(bytes, static_cast<std::size_t>(length));
    owned->string = HostString{owned->bytes.data(), static_cast<std::int32_t>(owned->bytes.size())};
    HostString* made = &owned->string;
    host.strings_.emplace(made, std::move(owned));
    // Counts every string ever made, while liveStringCount drops those released.
    ++host.madeStrings_;
    return made;
}

void FakeHost::releaseStringIn(void* context, HostString* string) {
    FakeHost& host = hostOf(context);
    if (string == nullptr) return;
    if (host.strings_.erase(string) == 0) ++host.misuses_;
}

std::vector<std::uint8_t> pixelsOf(const PaletteImage& image) {
    // Both sizes must be positive; the copy reads width * height bytes from pixels.
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) return {};
    return std::vector<std::uint8_t>(
        image.pixels,
        image.pixels + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
}

void fillImage(PaletteImage& image, std::uint8_t value) {
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) return;
    std::memset(image.pixels, value,
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
}

}  // namespace vestaro::fake
