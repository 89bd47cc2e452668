// Plays the host's side over a game folder: owns the records the plug-in reads and the images it
// draws into, and offers them through a host table.
//
// The host runs with the game folder as its current directory, as a game does: sheet files and the
// rule file are found relative to it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_data.h"
#include "picture_store.h"
#include "vestaro/host_binding.h"

namespace vestaro::standin {

inline constexpr std::int32_t poseImageWidth = VESTARO_POSE_WIDTH;
inline constexpr std::int32_t poseImageHeight = VESTARO_POSE_HEIGHT;

// The palette used when none of a hero's sheets decodes: index i is grey level i.
std::array<PaletteColor, VESTARO_PALETTE_SIZE> greyRamp();

// The palette this host gives the pose images of a hero drawn with the battler set: that of the
// set's first sheet, in pose order, that decodes; the grey ramp when none does. Runs in the game
// folder.
std::array<PaletteColor, VESTARO_PALETTE_SIZE> poseImagePalette(const GameData& game,
                                                                std::int32_t battlerSetId,
                                                                PictureStore& pictures);

class StandinHost {
public:
    // Builds the records of the game; the party's pose images are 144 x 48, all index 0. Every
    // picture load decodes its file, as a host that keeps nothing.
    explicit StandinHost(const GameData& game);
    // The same, with the pictures taken from the store, which the hosts of one run share.
    StandinHost(const GameData& game, std::shared_ptr<PictureStore> pictures);
    ~StandinHost();

    // Records keep their addresses for the host's whole life.
    StandinHost(const StandinHost&) = delete;
    StandinHost& operator=(const StandinHost&) = delete;
    StandinHost(StandinHost&&) = delete;
    StandinHost& operator=(StandinHost&&) = delete;

    // The table that offers this host's records and operations; its context is this host.
    const VestaroHostTable& table() const { return table_; }

    HeroRecord* partyMember(std::int32_t position);
    const HeroTemplate* heroTemplate(std::int32_t heroId) const;
    const BattlerSet* battlerSet(std::int32_t id) const;
    std::int32_t battlerSetCount() const { return battlerSetCount_; }
    std::int32_t itemCount() const { return itemCount_; }

    // A new image: 0 x 0, without pixels, every palette entry zero.
    PaletteImage* createImage();
    // Replaces the image's size, pixels and palette with the picture at the host path (backslash
    // separators), as the host's store gives it. A picture that cannot be decoded leaves the image 0 x 0 and prints a warning on
    // standard error that names the file and what is wrong.
    void loadPicture(PaletteImage* image, const HostString* path, std::uint8_t flag);
    void destroyImage(PaletteImage* image);

    HostString* makeString(const char* bytes, std::int32_t length);
    void releaseString(HostString* string);

    // Images made by createImage and strings made by makeString that are not released yet.
    std::size_t liveImageCount() const { return createdImages_.size(); }
    std::size_t liveStringCount() const { return strings_.size(); }

private:
    struct OwnedImage;
    struct OwnedString;
    struct Hero;

    OwnedImage* findImage(PaletteImage* image);

    std::shared_ptr<PictureStore> pictures_;
    std::int32_t battlerSetCount_ = 0;
    std::int32_t itemCount_ = 0;
    std::vector<std::unique_ptr<OwnedString>> sheetNames_;
    std::map<std::int32_t, std::vector<PoseDef>> poseDefs_;
    std::map<std::int32_t, BattlerSet> battlerSets_;
    std::map<std::int32_t, HeroTemplate> heroTemplates_;
    std::array<std::unique_ptr<Hero>, VESTARO_PARTY_SIZE> party_;
    std::map<PaletteImage*, std::unique_ptr<OwnedImage>> createdImages_;
    std::vector<std::unique_ptr<OwnedImage>> spareImages_;  // destroyed, to be made again
    std::size_t spareBytes_ = 0;                             // their pixel room
    std::map<HostString*, std::unique_ptr<OwnedString>> strings_;
    VestaroHostTable table_{};
};

}  // namespace vestaro::standin
