// The host side of the loader host: the party, the database tables, working images and host
// strings behind a VestaroHostTable, built from the test game. Pictures are read from the game
// folder as BMP files, through this platform's file functions.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "test_game.h"
#include "vestaro/host_binding.h"

namespace vestaro::loaderhost {

class LoaderHost {
public:
    explicit LoaderHost(const TestGame& game);
    ~LoaderHost();
    LoaderHost(const LoaderHost&) = delete;
    LoaderHost& operator=(const LoaderHost&) = delete;

    // The filled table; valid as long as the host lives.
    const VestaroHostTable& table() const { return table_; }

    // The hero at a party position, or null for an empty one.
    const HeroRecord* partyMember(std::int32_t position) const;
    // Sets every pixel of every pose image, so that a pose the module leaves alone shows.
    void fillPoseImages(std::uint8_t value);

    // Picture loads of `file` (relative to the game folder, '/' separated); the host's paths are
    // compared with either separator.
    int loadCount(const std::string& file) const;
    int liveWorkingImageCount() const { return static_cast<int>(workingImages_.size()); }
    int liveStringCount() const { return static_cast<int>(strings_.size()); }
    // Destroys, releases or loads that named nothing this host handed out.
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

    static void resize(OwnedImage& image, std::int32_t width, std::int32_t height);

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
    std::int32_t battlerSetCount_ = 0;
    std::int32_t itemCount_ = 0;
    std::vector<std::unique_ptr<OwnedHero>> heroes_;
    std::array<HeroRecord*, 4> party_{};
    std::map<std::int32_t, HeroTemplate> templates_;
    std::map<std::int32_t, std::unique_ptr<OwnedBattlerSet>> battlerSets_;
    std::map<const PaletteImage*, std::unique_ptr<OwnedImage>> workingImages_;
    std::map<const HostString*, std::unique_ptr<OwnedString>> strings_;
    std::vector<std::string> loads_;  // each load's path, separators turned into '/'
    int misuses_ = 0;
};

}  // namespace vestaro::loaderhost
