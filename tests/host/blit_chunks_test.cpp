// blit copies row runs in chunks. It must give exactly what a copy one pixel at a time gives,
// whatever the rectangle.
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "host/palette_image.h"

#include "random_image.h"

namespace vestaro {
namespace {

// About a third of the pixels are index 0, the usual mask; index 5 serves as another mask.
fake::RandomImage randomImage(std::int32_t width, std::int32_t height, std::mt19937& random) {
    std::uniform_int_distribution<int> index(0, 11);
    return {width, height, [&] {
                const int drawn = index(random);
                return static_cast<std::uint8_t>(drawn < 4 ? 0 : drawn == 4 ? 5 : 16 * drawn);
            }};
}

// The copy as the algorithm states it: rows from the top, each from left to right, one pixel at a
// time, so that a rectangle overlapping its source sees the pixels already written.
void blitByPixel(PaletteImage& to, std::int32_t x, std::int32_t y, const PaletteImage& from,
                 std::int32_t srcX, std::int32_t srcY, std::int32_t width, std::int32_t height,
                 std::uint8_t mask) {
    for (std::int32_t r = 0; r < height; ++r)
        for (std::int32_t c = 0; c < width; ++c) {
            const std::uint8_t s = *pixelAt(from, srcX + c, srcY + r);
            if (s != mask) *pixelAt(to, x + c, y + r) = s;
        }
}

// Widths around multiples of the chunk (32 bytes) and the strip width; images as wide as the
// rectangle (one run) and wider (row by row, at odd offsets), with mask 0 and mask 5.
TEST(BlitChunks, MatchesACopyOnePixelAtATime) {
    std::mt19937 random(11);
    for (const std::int32_t width : {1, 2, 7, 15, 16, 17, 31, 32, 33, 63, 64, 65, 95, 127, 128, 129,
                                     143, 144, 145, 200}) {
        for (const std::int32_t height : {1, 2, 3, 48}) {
            for (const std::int32_t margin : {0, 1, 13}) {
                for (const std::uint8_t mask : {std::uint8_t{0}, std::uint8_t{5}}) {
                    const fake::RandomImage source = randomImage(width + margin, height + 2, random);
                    fake::RandomImage expected = randomImage(width + 2 * margin, height + 1, random);
                    fake::RandomImage actual = expected;
                    blitByPixel(expected.record, margin, 1, source.record, margin, 2 - (margin == 0),
                                width, height, mask);
                    blit(actual.record, margin, 1, source.record, margin, 2 - (margin == 0), width,
                         height, mask);
                    ASSERT_EQ(actual.pixels, expected.pixels)
                        << width << " x " << height << ", margin " << margin << ", mask "
                        << int{mask};
                }
            }
        }
    }
}

// Source and destination in one image, the rectangles overlapping by less than a chunk and by more,
// in every direction.
TEST(BlitChunks, AnOverlappingRectangleSeesThePixelsAlreadyWritten) {
    std::mt19937 random(12);
    struct Move {
        std::int32_t fromX, fromY, toX, toY;
    };
    for (const Move move : {Move{0, 0, 1, 0}, Move{0, 0, 3, 0}, Move{0, 0, 17, 0}, Move{0, 0, 40, 0},
                            Move{5, 0, 0, 0}, Move{0, 0, 0, 1}, Move{0, 1, 0, 0}, Move{0, 0, 2, 1},
                            Move{3, 1, 0, 0}}) {
        fake::RandomImage expected = randomImage(300, 6, random);
        fake::RandomImage actual = expected;
        blitByPixel(expected.record, move.toX, move.toY, expected.record, move.fromX, move.fromY,
                    200, 4, 0);
        blit(actual.record, move.toX, move.toY, actual.record, move.fromX, move.fromY, 200, 4, 0);
        ASSERT_EQ(actual.pixels, expected.pixels)
            << "from (" << move.fromX << ", " << move.fromY << ") to (" << move.toX << ", "
            << move.toY << ")";
    }
}

}  // namespace
}  // namespace vestaro
