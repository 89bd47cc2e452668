// An in-memory host for tests: heroes with their pose images, hero templates, battler sets, table
// counts, working images and host strings, with counters that let a test see what the plug-in did.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vestaro/host_binding.h"

namespace vestaro::fake {

// A palette picture as the fake loader hands it out.
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height, row-major
};

// A picture whose every pixel is `value`.
Picture filledPicture(std::int32_t width, std::int32_t height, std::uint8_t value);

// Writes a picture as a file that a FakeHost reading pictures from files decodes: "VRAW", width
// and height as 32-bit little-endian numbers, then the pixels. Parent folders are made as needed.
void writeRawPicture(const std::filesystem::path& file, const Picture& picture);

// One pose of a battler set; no sheet name gives a PoseDef whose sheetName is null.
struct Pose {
    std::optional<std::string> sheetName;
    std::int32_t sheetRow = 0;
    std::uint8_t kindFlag = 0;
};

// One picture load as the plug-in asked for it.
struct Load {
    std::string path;  // the host string's bytes; empty for none
    std::uint8_t flag = 0;
    std::uint8_t loadSettingAtLoad = 0;
};

class FakeHost {
public:
    static constexpr std::int32_t poseImageWidth = 144;
    static constexpr std::int32_t poseImageHeight = 48;

    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // The filled table, context included; stays valid as long as the host lives.
    const VestaroHostTable& table() const { return table_; }

    // A hero with 64 pose images of 144 x 48 (or the size given), all pixels 0. Not in the party
    // until placed there.
    HeroRecord& addHero(std::int32_t heroId, std::int32_t imageWidth = poseImageWidth,
                        std::int32_t imageHeight = poseImageHeight);
    void setPartyMember(std::int32_t position, HeroRecord* hero);
    // Gives pose image k a new size, every pixel `fill`.
    PaletteImage& resizeImage(HeroRecord& hero, std::int32_t k, std::int32_t width,
                              std::int32_t height, std::uint8_t fill = 0);
    // Leaves the hero without an image at position k.
    void removeImage(HeroRecord& hero, std::int32_t k);

    void setHeroTemplate(std::int32_t heroId, std::int32_t defaultBattlerSet);
    void setBattlerSet(std::int32_t id, const std::vector<Pose>& poses);
    void setBattlerSetCount(std::int32_t count) { battlerSetCount_ = count; }
    void setItemCount(std::int32_t count) { itemCount_ = count; }

    // What loadPicture gives for a path (the host string's bytes, as the plug-in passes them).
    void setPicture(const std::string& path, Picture picture);
    // Read pictures from files (writeRawPicture's format) instead of the in-memory map.
    void readPicturesFromFiles(bool on) { readFromFiles_ = on; }
    // Read pictures with this function, given the host string's bytes, instead of either.
    using PictureReader = std::function<Picture(const std::string& path)>;
    void setPictureReader(PictureReader reader) { pictureReader_ = std::move(reader); }
    // Size and pixel value of every image that createImage makes; 0 x 0 unless set.
    void setNewImage(std::int32_t width, std::int32_t height, std::uint8_t fill);
    // Makes createImage answer null, as a host that cannot make an image.
    void setCreateImageFails(bool fails) { createImageFails_ = fails; }

    const std::vector<Load>& loads() const { return loads_; }
    int loadCount(const std::string& path) const;
    int createdImageCount() const { return createdImages_; }
    int liveWorkingImageCount() const { return static_cast<int>(workingImages_.size()); }
    int liveStringCount() const { return static_cast<int>(strings_.size()); }
    int madeStringCount() const { return madeStrings_; }
    // Calls that named an image or string this host never made, or made and already freed: a
    // release, a destroy, or a picture load into anything but a working image.
    int misuseCount() const { return misuses_; }

private:
    struct OwnedImage {
        PaletteImage image{};
        std::vector<std::uint8_t> pixels;
        std::array<PaletteColor, VESTARO_PALETTE_SIZE> palette{};
    };
    struct OwnedHero {
        HeroRecord record{};
        std::array<std::unique_ptr<OwnedImage>, VESTARO_POSE_IMAGE_COUNT> images;
    };
    struct OwnedBattlerSet {
        BattlerSet set{};
        std::vector<PoseDef> poses;
        std::vector<std::unique_ptr<std::string>> names;
        std::vector<std::unique_ptr<HostString>> strings;
    };
    struct OwnedString {
        HostString string{};
        std::string bytes;
    };

    static void setPixels(OwnedImage& image, std::int32_t width, std::int32_t height,
                          std::vector<std::uint8_t> pixels);
    OwnedImage* findImage(const PaletteImage* image);
    Picture pictureFor(const std::string& path) const;

    static HeroRecord* partyMemberOf(void* context, std::int32_t position);
    static const HeroTemplate* heroTemplateOf(void* context, std::int32_t heroId);
    static const BattlerSet* battlerSetOf(void* context, std::int32_t id);
    static std::int32_t battlerSetCountOf(void* context);
    static std::int32_t itemCountOf(void* context);
    static PaletteImage* createImageIn(void* context);
    static void loadPictureIn(void* context, PaletteImage* image, const HostString* path,
                              std::uint8_t flag);
    static void destroyImageIn(void* context, PaletteImage* image);
    static HostString* makeStringIn(void* context, const char* bytes, std::int32_t length);
    static void releaseStringIn(void* context, HostString* string);

    VestaroHostTable table_{};
    std::vector<std::unique_ptr<OwnedHero>> heroes_;
    std::array<HeroRecord*, 4> party_{};
    std::map<std::int32_t, HeroTemplate> templates_;
    std::map<std::int32_t, std::unique_ptr<OwnedBattlerSet>> battlerSets_;
    std::int32_t battlerSetCount_ = 0;
    std::int32_t itemCount_ = 0;

    std::map<std::string, Picture> pictures_;
    bool readFromFiles_ = false;
    PictureReader pictureReader_;
    Picture newImage_;
    bool createImageFails_ = false;

    std::map<const PaletteImage*, std::unique_ptr<OwnedImage>> workingImages_;
    std::map<const HostString*, std::unique_ptr<OwnedString>> strings_;
    std::vector<Load> loads_;
    int createdImages_ = 0;
    int madeStrings_ = 0;
    int misuses_ = 0;
};

// Every pixel of an image, row-major.
std::vector<std::uint8_t> pixelsOf(const PaletteImage& image);

void fillImage(PaletteImage& image, std::uint8_t value);

}  // namespace vestaro::fake
