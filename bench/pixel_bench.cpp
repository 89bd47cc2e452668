// vestaro_pixel_bench: the two pixel loops of a pass against memcpy of the same bytes.
//   blit of one 144 x 48 strip with mask 0, against one memcpy of its 6,912 bytes;
//   mirrorPoses of a hero's 32 poses, against one memcpy of each pose image onto its mirror.
// Goal for both: at least half of memcpy's throughput.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "compose/mirror_poses.h"
#include "compose/pose_stamp.h"
#include "demo_sheets.h"
#include "host/palette_image.h"
#include "measure.h"
#include "owned_image.h"

namespace vestaro::bench {
namespace {

constexpr int rounds = 15;
constexpr std::size_t stripBytes = std::size_t{poseRowWidth} * poseRowHeight;

// The Knight's body sheet: eight strips, about a third of whose pixels are index 0.
OwnedImage knightSheet() {
    for (demo::DemoSheet& sheet : demo::makeDemoSheets()) {
        if (sheet.name != "Body_Knight") continue;
        const standin::Picture& picture = sheet.picture;
        if (picture.width != poseRowWidth || picture.height < 8 * poseRowHeight)
            throw std::runtime_error("the Knight's sheet is not a column of eight strips");
        return OwnedImage(picture.width, picture.height, picture.indices);
    }
    throw std::runtime_error("the demo art has no Body_Knight sheet");
}

void judge(const char* name, const InTurns& turns) {
    // Throughput: the limit's time over the loop's, for the same bytes.
    const double ratio = turns.limit.median / turns.measured.median;
    printFigure(name, spreadText(turns.measured), spreadText(turns.limit), ratio, ">= 0.50",
                ratio >= 0.5);
}

void run() {
    OwnedImage sheet = knightSheet();
    OwnedImage pose(poseRowWidth, poseRowHeight);
    int strip = 0;
    const InTurns blitTurns = inTurns(
        [&] {
            blit(pose.image(), 0, 0, sheet.image(), 0, strip * poseRowHeight, poseRowWidth,
                 poseRowHeight, sheetMaskColor);
            strip = (strip + 1) % 8;
        },
        [&] {
            std::memcpy(pose.image().pixels, pixelAt(sheet.image(), 0, strip * poseRowHeight),
                        stripBytes);
            strip = (strip + 1) % 8;
        },
        rounds, 20000);

    // A hero whose 32 poses hold the sheet's strips in turn.
    std::vector<std::unique_ptr<OwnedImage>> images;
    HeroRecord hero{};
    for (std::int32_t k = 0; k < VESTARO_POSE_IMAGE_COUNT; ++k) {
        images.push_back(std::make_unique<OwnedImage>(poseRowWidth, poseRowHeight));
        hero.poseImages[k] = &images.back()->image();
    }
    for (std::int32_t p = 0; p < VESTARO_POSE_COUNT; ++p)
        std::memcpy(hero.poseImages[p]->pixels, pixelAt(sheet.image(), 0, p % 8 * poseRowHeight),
                    stripBytes);
    const InTurns mirrorTurns = inTurns([&] { mirrorPoses(hero); },
                                        [&] {
                                            for (std::int32_t p = 0; p < VESTARO_POSE_COUNT; ++p)
                                                std::memcpy(hero.poseImages[p + VESTARO_POSE_COUNT]->pixels,
                                                            hero.poseImages[p]->pixels, stripBytes);
                                        },
                                        rounds, 2000);

    printHeading();
    judge("blit of a strip (throughput)", blitTurns);
    judge("mirror of 32 poses (throughput)", mirrorTurns);
}

}  // namespace
}  // namespace vestaro::bench

int main() {
    try {
        vestaro::bench::run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vestaro_pixel_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
