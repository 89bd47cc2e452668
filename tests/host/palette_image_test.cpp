// Pixel operations on palette images, and loading a picture through the host.
#include "host/palette_image.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "host/bound_host.h"

namespace vestaro {
namespace {

// An image over a pixel block that the test owns.
struct TestImage {
    // pixels is declared before image, so the buffer exists when the constructor points
    // image.pixels into it.
    std::vector<std::uint8_t> pixels;
    PaletteImage image{};

    TestImage(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> content)
        : pixels(std::move(content)) {
        // Empty content gives a null pixel pointer, the same as an image that has no pixels.
        image.pixels = pixels.empty() ? nullptr : pixels.data();
        image.width = width;
        image.height = height;
    }
    // The image is filled with width times height copies of fill.
    TestImage(std::int32_t width, std::int32_t height, std::uint8_t fill)
        : TestImage(width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), fill)) {}
};

// A 3 by 2 image has 6 pixels, all expected to be 0 afterwards.
TEST(Clear, SetsEveryPixelToZeroAndKeepsTheSize) {
    TestImage image(3, 2, 9);
    clear(image.image);
    EXPECT_EQ(image.pixels, std::vector<std::uint8_t>(6, 0));
    EXPECT_EQ(image.image.width, 3);
    EXPECT_EQ(image.image.height, 2);
}

// Each case has a zero dimension and null pixels, so clear must write nothing.
TEST(Clear, AnImageWithoutPixelsIsLeftAlone) {
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        PaletteImage empty{};
        empty.width = width;
        empty.height = height;
        clear(empty);  // pixels is null: nothing may be written
        EXPECT_EQ(empty.pixels, nullptr);
    }
}

// Pixel (x, y) is at y times width plus x. For example, (3, 2) in a 4-wide image is 2*4+3 = 11,
// which holds 23, and (2, 1) is index 6.
TEST(PixelAt, AddressesRowMajorWithTheImagesWidth) {
    TestImage image(4, 3, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23});
    EXPECT_EQ(pixelAt(image.image, 0, 0), image.pixels.data());
    EXPECT_EQ(*pixelAt(image.image, 3, 2), 23);
    EXPECT_EQ(pixelAt(image.image, 3, 2), &image.pixels.back());
    EXPECT_EQ(*pixelAt(image.image, 1, 2), 21);
    *pixelAt(image.image, 2, 1) = 99;
    EXPECT_EQ(image.pixels[6], 99);
}

// Source pixels equal to the mask leave the destination pixel unchanged, here 7. Every other
// value, including 255, is copied.
TEST(Blit, LeavesOutMaskPixelsAndCopiesEveryOtherIndex) {
    TestImage destination(3, 1, 7);
    const TestImage source(3, 1, {0, 5, 255});
    blit(destination.image, 0, 0, source.image, 0, 0, 3, 1, 0);
    EXPECT_EQ(destination.pixels, (std::vector<std::uint8_t>{7, 5, 255}));

    // Another mask value: index 0 is then copied like any other.
    TestImage second(3, 1, 7);
    blit(second.image, 0, 0, source.image, 0, 0, 3, 1, 5);
    EXPECT_EQ(second.pixels, (std::vector<std::uint8_t>{0, 7, 255}));
}

// Traced: source (1, 1) is index 5, holding 6, and (2, 1) holds 7; row 2 gives 10 and 11. These
// land at destination indices 2 and 3, then 7 and 8.
TEST(Blit, AddressesEachImageWithItsOwnWidth) {
    // A 2 x 2 rectangle from (1, 1) of a 4-wide source to (2, 0) of a 5-wide destination.
    const TestImage source(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    TestImage destination(5, 2, 0);
    blit(destination.image, 2, 0, source.image, 1, 1, 2, 2, 0);
    EXPECT_EQ(destination.pixels, (std::vector<std::uint8_t>{0, 0, 6, 7, 0, 0, 0, 10, 11, 0}));
}

// A zero or negative width or height must leave all four destination pixels at 1.
TEST(Blit, AnEmptyOrNegativeRectangleCopiesNothing) {
    const TestImage source(2, 2, 4);
    for (const auto& [width, height] :
         {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 2}, std::pair{2, -1}}) {
        TestImage destination(2, 2, 1);
        blit(destination.image, 0, 0, source.image, 0, 0, width, height, 0);
        EXPECT_EQ(destination.pixels, std::vector<std::uint8_t>(4, 1)) << width << " x " << height;
    }
}

// loadSettingAtLoad records the image's loadSetting as the host saw it during the load. A value of
// 1 therefore shows the setting was stored before the host was called.
TEST(LoadFile, StoresTheSettingFirstThenLoadsThroughAHostStringThatIsReleased) {
    fake::FakeHost host;
    const BoundHost bound(host.table());
    host.setPicture("BattleCharSet/Hero.png", fake::filledPicture(4, 2, 8));
    PaletteImage* image = createImage();
    ASSERT_NE(image, nullptr);

    loadFile(*image, "BattleCharSet/Hero.png", true, true);
    ASSERT_EQ(host.loads().size(), 1u);
    EXPECT_EQ(host.loads()[0].path, "BattleCharSet/Hero.png");
    EXPECT_EQ(host.loads()[0].flag, 1);
    EXPECT_EQ(host.loads()[0].loadSettingAtLoad, 1);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(fake::pixelsOf(*image), std::vector<std::uint8_t>(8, 8));

    loadFile(*image, "BattleCharSet/Hero.png", false, false);
    EXPECT_EQ(host.loads()[1].flag, 0);
    EXPECT_EQ(host.loads()[1].loadSettingAtLoad, 0);
    EXPECT_EQ(image->loadSetting, 0);

    // Each of the two loads made one host string and released it again, leaving none live.
    EXPECT_EQ(host.liveStringCount(), 0);
    EXPECT_EQ(host.madeStringCount(), 2);
    destroyImage(image);
    EXPECT_EQ(host.misuseCount(), 0);
}

}  // namespace
}  // namespace vestaro
