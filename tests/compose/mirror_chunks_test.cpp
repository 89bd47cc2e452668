// mirrorPoses reverses rows in chunks. It must give exactly what a copy one pixel at a time gives,
// whatever the sizes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "compose/mirror_poses.h"
#include "host/palette_image.h"

#include "random_image.h"

namespace vestaro {
namespace {

// Any palette index.
fake::RandomImage randomImage(std::int32_t width, std::int32_t height, std::mt19937& random) {
    std::uniform_int_distribution<int> index(0, 255);
    return {width, height, [&] { return static_cast<std::uint8_t>(index(random)); }};
}

// The flip as the algorithm states it, bounded to the mirrored image: rows from the top, each
// from left to right, one pixel at a time.
void mirrorByPixel(const PaletteImage& pose, PaletteImage& mirrored) {
    const std::int32_t rows = std::min(pose.height, mirrored.height);
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t x = std::max(0, pose.width - mirrored.width); x < pose.width; ++x)
            *pixelAt(mirrored, pose.width - 1 - x, y) = *pixelAt(pose, x, y);
}

// Pose widths around multiples of the chunk (16 bytes) and the strip width, each with a mirrored image
// of the same size, one narrower, one wider and one shorter.
TEST(MirrorChunks, MatchesAFlipOnePixelAtATime) {
    std::mt19937 random(21);
    for (const std::int32_t width : {1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 48, 63, 100, 143, 144,
                                     145, 200}) {
        for (const auto& [widthChange, heightChange] :
             {std::pair{0, 0}, std::pair{-5, 0}, std::pair{9, 0}, std::pair{0, -1}}) {
            std::vector<std::unique_ptr<fake::RandomImage>> images;
            std::vector<std::vector<std::uint8_t>> expected;
            HeroRecord hero{};
            for (std::int32_t i = 0; i < VESTARO_POSE_IMAGE_COUNT; ++i) {
                const bool mirror = i >= VESTARO_POSE_IMAGE_COUNT / 2;
                images.push_back(std::make_unique<fake::RandomImage>(
                    randomImage(std::max(1, width + (mirror ? widthChange : 0)),
                                3 + (mirror ? heightChange : 0), random)));
                hero.poseImages[i] = &images.back()->record;
            }
            for (std::int32_t i = 0; i < VESTARO_POSE_IMAGE_COUNT / 2; ++i) {
                fake::RandomImage copy = *images[static_cast<std::size_t>(i) + 32];
                mirrorByPixel(images[static_cast<std::size_t>(i)]->record, copy.record);
                expected.push_back(copy.pixels);
            }
            mirrorPoses(hero);
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(images[i + 32]->pixels, expected[i])
                    << "pose " << i << ", width " << width << ", mirrored width change "
                    << widthChange << ", height change " << heightChange;
        }
    }
}

// A host that gives one image as both a pose and its mirrored image: the flip then reads pixels it
// has already written, as the one-pixel-at-a-time flip does.
TEST(MirrorChunks, AnImageThatIsItsOwnMirrorIsFlippedInPlaceInOrder) {
    std::mt19937 random(22);
    for (const std::int32_t width : {7, 33, 144}) {
        fake::RandomImage shared = randomImage(width, 4, random);
        fake::RandomImage expected = shared;
        mirrorByPixel(expected.record, expected.record);
        HeroRecord hero{};  // no other pair has images
        hero.poseImages[0] = &shared.record;
        hero.poseImages[32] = &shared.record;
        mirrorPoses(hero);
        EXPECT_EQ(shared.pixels, expected.pixels) << "width " << width;
    }
}

}  // namespace
}  // namespace vestaro
