// vestaro_pixel_bench: the two pixel loops of a pass, each beside memcpy of the same bytes for
// reference (shown, not judged: the pass's goals in vestaro_pass_bench are what a player feels).
//   blit of one 144 x 48 strip with mask 0, and one memcpy of its 6,912 bytes;
//   mirrorPoses of a hero's 32 poses, and one memcpy of each pose image onto its mirror.
//
// vestaro_pixel_bench --repeat blit|mirror N: the work N times after the same set-up, for
//   bench/count_instructions.sh.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "compose/mirror_poses.h"
#include "compose/pose_stamp.h"
#include "host/palette_image.h"
#include "measure.h"
#include "owned_image.h"
#include "picture_loader.h"

namespace vestaro::bench {
namespace {

constexpr int rounds = 15;
constexpr std::size_t stripBytes = std::size_t{poseRowWidth} * poseRowHeight;

// The demo's Knight body sheet as committed: eight strips, about a third of whose pixels are
// index 0. Read from its file, which costs far less than drawing it (the instruction counts log
// every instruction of the set-up too).
OwnedImage knightSheet() {
    const std::string file = std::string(VESTARO_DEMO_DIR) + "/BattleCharSet/Body_Knight.png";
    std::string problem;
    const std::optional<standin::Picture> picture = standin::decodePictureFile(file, problem);
    if (!picture) throw std::runtime_error(file + ": " + problem);
    if (picture->width != poseRowWidth || picture->height < 8 * poseRowHeight)
        throw std::runtime_error(file + " is not a column of eight strips");
    return OwnedImage(picture->width, picture->height, picture->indices);
}

// A hero whose 32 poses hold the sheet's strips in turn.
struct StripHero {
    std::vector<std::unique_ptr<OwnedImage>> images;
    HeroRecord hero{};

    explicit StripHero(OwnedImage& sheet) {
        for (std::int32_t k = 0; k < VESTARO_POSE_IMAGE_COUNT; ++k) {
            images.push_back(std::make_unique<OwnedImage>(poseRowWidth, poseRowHeight));
            hero.poseImages[k] = &images.back()->image();
        }
        for (std::int32_t p = 0; p < VESTARO_POSE_COUNT; ++p)
            std::memcpy(hero.poseImages[p]->pixels,
                        pixelAt(sheet.image(), 0, p % 8 * poseRowHeight), stripBytes);
    }
};

// The sheet's eight strips in turn onto one pose image.
struct StripCopy {
    OwnedImage& sheet;
    OwnedImage pose{poseRowWidth, poseRowHeight};
    int strip = 0;

    void blitNext() {
        blit(pose.image(), 0, 0, sheet.image(), 0, strip * poseRowHeight, poseRowWidth,
             poseRowHeight, sheetMaskColor);
        strip = (strip + 1) % 8;
    }
    void copyNext() {
        std::memcpy(pose.image().pixels, pixelAt(sheet.image(), 0, strip * poseRowHeight), stripBytes);
        strip = (strip + 1) % 8;
    }
};

void copyMirrors(StripHero& strips) {
    for (std::int32_t p = 0; p < VESTARO_POSE_COUNT; ++p)
        std::memcpy(strips.hero.poseImages[p + VESTARO_POSE_COUNT]->pixels,
                    strips.hero.poseImages[p]->pixels, stripBytes);
}

template <typename Work>
Spread timed(Work&& work, int iterations) {
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) seconds.push_back(secondsPerIteration(work, iterations));
    return spreadOf(seconds);
}

void run() {
    OwnedImage sheet = knightSheet();
    StripCopy copy{sheet};
    StripHero strips(sheet);
    printHeading();
    printFigure("blit of a strip", spreadText(timed([&] { copy.blitNext(); }, 20000)), "", false);
    printFigure("  memcpy of a strip (reference)", spreadText(timed([&] { copy.copyNext(); }, 20000)),
                "", false);
    printFigure("mirror of a hero's 32 poses", spreadText(timed([&] { mirrorPoses(strips.hero); }, 2000)),
                "", false);
    printFigure("  memcpy of 32 poses (reference)", spreadText(timed([&] { copyMirrors(strips); }, 2000)),
                "", false);
}

void repeat(const std::string& work, int times) {
    OwnedImage sheet = knightSheet();
    StripCopy copy{sheet};
    StripHero strips(sheet);
    if (work != "blit" && work != "mirror") throw std::runtime_error("no work named " + work);
    for (int i = 0; i < times; ++i) {
        if (work == "blit") copy.blitNext();
        else mirrorPoses(strips.hero);
    }
}

}  // namespace
}  // namespace vestaro::bench

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--repeat")
            vestaro::bench::repeat(argv[2], std::atoi(argv[3]));
        else
            vestaro::bench::run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vestaro_pixel_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
