// Rebuilding the mirrored pose images 32..63 from the poses 0..31.
#include "compose/mirror_poses.h"

#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "host/bound_host.h"
#include "host/palette_image.h"

namespace vestaro {
namespace {

using fake::pixelsOf;

// A pixel value that tells column and row apart, never 0.
std::uint8_t patternAt(std::int32_t x, std::int32_t y, std::int32_t seed) {
    // The value stays in 1..250. For example, x 3, y 1 and seed 2 give 1 + (3 + 7 + 26) % 250 =
    // 37, and the seed gives each pair different pixels.
    return static_cast<std::uint8_t>(1 + (x + 7 * y + 13 * seed) % 250);
}

// Uses the image's own width and height, so it also fills images that a test has resized.
void paintPattern(PaletteImage& image, std::int32_t seed) {
    for (std::int32_t y = 0; y < image.height; ++y)
        for (std::int32_t x = 0; x < image.width; ++x) *pixelAt(image, x, y) = patternAt(x, y, seed);
}

// Members are built in declaration order: the fake host, then the binding to its table, then the
// hero. The hero's pose images start at 144 by 48, as the expected pixel vectors show.
class MirrorPosesTest : public ::testing::Test {
protected:
    fake::FakeHost host;
    BoundHost bound{host.table()};
    HeroRecord& hero = host.addHero(1);

    // Dereferences without a check, so a test must not call it for a position whose image it
    // removed.
    PaletteImage& image(std::int32_t k) { return *hero.poseImages[k]; }
};

// Each pose gets its own seed, so a mirrored image filled from the wrong pose would show.
TEST_F(MirrorPosesTest, FlipsEveryPoseLeftToRightRowForRow) {
    for (std::int32_t i = 0; i < 32; ++i) {
        paintPattern(image(i), i);
        fake::fillImage(image(i + 32), 200);
    }
    mirrorPoses(hero);
    for (std::int32_t i = 0; i < 32; ++i) {
        const PaletteImage& mirrored = image(i + 32);
        std::int32_t wrong = 0;
        for (std::int32_t y = 0; y < 48; ++y)
            for (std::int32_t x = 0; x < 144; ++x)
                wrong += *pixelAt(mirrored, 143 - x, y) != patternAt(x, y, i) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << "pair " << i;
        // The poses themselves are only read.
        EXPECT_EQ(*pixelAt(image(i), 0, 0), patternAt(0, 0, i));
    }
}

// Index 0 is copied like any other value, because the flip has no transparent index.
TEST_F(MirrorPosesTest, AnUnpaintedPoseOverwritesWhateverTheMirroredImageHeld) {
    fake::fillImage(image(3), 0);
    fake::fillImage(image(35), 77);
    mirrorPoses(hero);
    EXPECT_EQ(pixelsOf(image(35)), std::vector<std::uint8_t>(144 * 48, 0));
}

TEST_F(MirrorPosesTest, FlippingTwiceGivesThePoseBack) {
    paintPattern(image(0), 5);
    mirrorPoses(hero);
    // Flip the mirrored image back through a second hero whose pose is that mirrored image.
    HeroRecord& second = host.addHero(2);
    std::vector<std::uint8_t> mirrored = pixelsOf(image(32));
    // The second hero's pose 0 takes the first mirror's pixels, so its own mirror at 32 must equal
    // the first hero's original pose.
    std::copy(mirrored.begin(), mirrored.end(), second.poseImages[0]->pixels);
    mirrorPoses(second);
    EXPECT_EQ(pixelsOf(*second.poseImages[32]), pixelsOf(image(0)));
}

// With width 1 the flip maps column 0 to 1 - 1 - 0 = 0. The mirrored image therefore equals the
// pose, and its fill of 50 would show any copy that was skipped.
TEST_F(MirrorPosesTest, APoseOnePixelWideIsCopiedAsItIs) {
    host.resizeImage(hero, 4, 1, 3);
    host.resizeImage(hero, 36, 1, 3, 50);
    paintPattern(image(4), 1);
    mirrorPoses(hero);
    EXPECT_EQ(pixelsOf(image(36)), pixelsOf(image(4)));
}

// A pose of width 0 or height 0 gives nothing to flip, so its mirrored image, still 144 by 48 and
// filled with 9, keeps every pixel.
TEST_F(MirrorPosesTest, APoseWithoutWidthOrHeightLeavesItsMirroredImageAlone) {
    host.resizeImage(hero, 1, 0, 48);
    host.resizeImage(hero, 2, 144, 0);
    fake::fillImage(image(33), 9);
    fake::fillImage(image(34), 9);
    mirrorPoses(hero);
    EXPECT_EQ(pixelsOf(image(33)), std::vector<std::uint8_t>(144 * 48, 9));
    EXPECT_EQ(pixelsOf(image(34)), std::vector<std::uint8_t>(144 * 48, 9));
}

// Pair 5 loses its pose and pair 6 loses its mirrored image. Pair 7 comes after them and must
// still be flipped, so its pose pixel at 0, 0 appears at 143, 0.
TEST_F(MirrorPosesTest, AMissingImageSkipsOnlyItsPair) {
    host.removeImage(hero, 5);
    host.removeImage(hero, 32 + 6);
    paintPattern(image(6), 6);
    paintPattern(image(7), 7);
    fake::fillImage(image(37), 9);
    mirrorPoses(hero);
    EXPECT_EQ(pixelsOf(image(37)), std::vector<std::uint8_t>(144 * 48, 9));
    EXPECT_EQ(*pixelAt(image(39), 143, 0), patternAt(0, 0, 7));
}

struct SizeCase {
    std::int32_t poseWidth, poseHeight, mirroredWidth, mirroredHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << "pose " << c.poseWidth << " x " << c.poseHeight << ", mirrored " << c.mirroredWidth
         << " x " << c.mirroredHeight;
}

class MirrorOtherSizeTest : public MirrorPosesTest, public ::testing::WithParamInterface<SizeCase> {};

// A mirrored image of another size receives, inside itself, each pose pixel where the flip over
// the pose's width puts it; nothing else of it changes and nothing outside it is written.
TEST_P(MirrorOtherSizeTest, WritesOnlyInsideTheMirroredImage) {
    const SizeCase& size = GetParam();
    host.resizeImage(hero, 0, size.poseWidth, size.poseHeight);
    host.resizeImage(hero, 32, size.mirroredWidth, size.mirroredHeight, 250);
    paintPattern(image(0), 3);
    mirrorPoses(hero);

    const PaletteImage& mirrored = image(32);
    for (std::int32_t y = 0; y < size.mirroredHeight; ++y)
        for (std::int32_t x = 0; x < size.mirroredWidth; ++x) {
            // For a pose of 144 by 48 and a mirrored image of 200 by 60, column 150 maps to poseX
            // -7 and row 50 lies below the pose, so both keep the fill 250.
            const std::int32_t poseX = size.poseWidth - 1 - x;
            const bool covered = poseX >= 0 && y < size.poseHeight;
            const std::uint8_t expected = covered ? patternAt(poseX, y, 3) : 250;
            ASSERT_EQ(*pixelAt(mirrored, x, y), expected) << "at " << x << ", " << y;
        }
}

// In the last case the loops run no iteration, so the case only requires the flip to finish on a
// mirrored image with no pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, MirrorOtherSizeTest,
                         ::testing::Values(SizeCase{144, 48, 100, 30},  // narrower and shorter
                                           SizeCase{144, 48, 200, 60},  // wider and taller
                                           SizeCase{10, 5, 4, 8},
                                           SizeCase{3, 2, 1, 1},
                                           SizeCase{144, 48, 0, 0}));

}  // namespace
}  // namespace vestaro
