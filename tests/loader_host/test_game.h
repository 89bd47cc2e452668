// The game the loader host plays: its rule file, its pose sheets and the host's records. Both the
// Windows and the Linux build of the host use this one definition, so their runs can be compared
// pixel for pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vestaro::loaderhost {

struct PoseSpec {
    std::optional<std::string> sheetName;  // none: the pose names no sheet
    std::int32_t sheetRow = 0;
    std::uint8_t kindFlag = 0;
};

// A pose image of other than the usual 144 x 48.
struct OddImage {
    std::int32_t index = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct HeroSpec {
    std::int32_t position = 0;  // party position 0..3
    std::int32_t heroId = 0;
    std::int16_t weapon = 0;
    std::int16_t shield = 0;
    std::int16_t armor = 0;
    std::int16_t helmet = 0;
    std::int16_t accessory = 0;
    std::int32_t battlerSetOverride = 0;
    std::vector<std::int32_t> absentImages;  // pose image positions the hero has no image at
    std::vector<OddImage> oddImages;
};

struct TestGame {
    std::int32_t battlerSetCount = 0;
    std::int32_t itemCount = 0;
    std::map<std::int32_t, std::vector<PoseSpec>> battlerSets;
    std::map<std::int32_t, std::int32_t> heroTemplates;  // hero id -> default battler set
    std::vector<HeroSpec> heroes;
    // The sheet every pass loads once: the pass counter.
    std::string bodySheetFile;  // relative to the game folder, as the host's path names it
};

const TestGame& testGame();

// Writes the rule file and the pose sheets into `root`, making folders as needed. Throws
// std::runtime_error naming the file that could not be written.
void writeTestGameFolder(const std::filesystem::path& root);

// The pixels the sheets hold, for spot checks of what the module paints.
std::uint8_t bodyPixel(std::int32_t x, std::int32_t y);
std::uint8_t swordPixel(std::int32_t x, std::int32_t y);
std::uint8_t capePixel(std::int32_t x, std::int32_t y);

}  // namespace vestaro::loaderhost
