// BMP decoding, on files made here by a small writer: every supported layout, and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "picture_loader.h"

namespace vestaro::standin {
namespace {

using Bytes = std::vector<std::uint8_t>;

enum class BmpHeader { core, info, v5 };

struct BmpLayoutCase {
    const char* name;
    BmpHeader header;
    int bits;
    std::int32_t width;
    std::int32_t height;
    bool topDown;
    std::uint32_t colours;  // palette entries written; 0: all 2^bits, also declared as 0
};

// Offsets of the fields the damaged cases change (info and V5 headers).
constexpr std::size_t pixelOffsetField = 10;
constexpr std::size_t headerSizeField = 14;
constexpr std::size_t widthField = 18;
constexpr std::size_t heightField = 22;
constexpr std::size_t bitsField = 28;
constexpr std::size_t compressionField = 30;
constexpr std::size_t colourCountField = 46;

void putLittleEndian(Bytes& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void setLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t headerSizeOf(BmpHeader header) {
    switch (header) {
        case BmpHeader::core: return 12;
        case BmpHeader::info: return 40;
        case BmpHeader::v5: return 124;
    }
    return 0;
}

// The palette every test file carries: entry i is (i, 255 - i, 3i), distinct for every index.
PaletteColor testColour(std::uint32_t i) {
    return PaletteColor{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                        static_cast<std::uint8_t>(3 * i), 255};
}

// Writes a BMP of `indices` (row-major, row 0 on top) as the case describes.
Bytes makeBmp(const BmpLayoutCase& c, const Bytes& indices) {
    const std::uint32_t headerSize = headerSizeOf(c.header);
    const std::uint32_t entryBytes = c.header == BmpHeader::core ? 3 : 4;
    const std::uint32_t colours = c.colours == 0 ? 1u << c.bits : c.colours;
    const std::uint32_t rowStride = (static_cast<std::uint32_t>(c.width) * static_cast<std::uint32_t>(c.bits) + 31) / 32 * 4;
    const std::uint32_t pixelOffset = 14 + headerSize + colours * entryBytes;

    Bytes bmp{'B', 'M'};
    putLittleEndian(bmp, pixelOffset + rowStride * static_cast<std::uint32_t>(c.height), 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, pixelOffset, 4);
    putLittleEndian(bmp, headerSize, 4);
    if (c.header == BmpHeader::core) {
        putLittleEndian(bmp, static_cast<std::uint32_t>(c.width), 2);
        putLittleEndian(bmp, static_cast<std::uint32_t>(c.height), 2);
        putLittleEndian(bmp, 1, 2);
        putLittleEndian(bmp, static_cast<std::uint32_t>(c.bits), 2);
    } else {
        putLittleEndian(bmp, static_cast<std::uint32_t>(c.width), 4);
        putLittleEndian(bmp, static_cast<std::uint32_t>(c.topDown ? -c.height : c.height), 4);
        putLittleEndian(bmp, 1, 2);
        putLittleEndian(bmp, static_cast<std::uint32_t>(c.bits), 2);
        putLittleEndian(bmp, 0, 4);  // BI_RGB
        putLittleEndian(bmp, rowStride * static_cast<std::uint32_t>(c.height), 4);
        putLittleEndian(bmp, 2835, 4);
        putLittleEndian(bmp, 2835, 4);
        putLittleEndian(bmp, c.colours, 4);
        putLittleEndian(bmp, 0, 4);
        // The V5 fields past the info header (masks, colour space, profile): a reader skips them.
        for (std::uint32_t i = 40; i < headerSize; ++i) bmp.push_back(static_cast<std::uint8_t>(0xA0 + i % 7));
    }
    for (std::uint32_t i = 0; i < colours; ++i) {
        const PaletteColor colour = testColour(i);
        bmp.insert(bmp.end(), {colour.blue, colour.green, colour.red});
        if (entryBytes == 4) bmp.push_back(0x5A);  // reserved byte, not alpha
    }
    for (std::int32_t stored = 0; stored < c.height; ++stored) {
        const std::int32_t y = c.topDown ? stored : c.height - 1 - stored;
        Bytes row(rowStride, 0);
        for (std::int32_t x = 0; x < c.width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(c.bits);
            const unsigned shift = 8u - static_cast<unsigned>(c.bits) - static_cast<unsigned>(bit % 8);
            row[bit / 8] |= static_cast<std::uint8_t>(indices[static_cast<std::size_t>(y * c.width + x)] << shift);
        }
        bmp.insert(bmp.end(), row.begin(), row.end());
    }
    return bmp;
}

// Indices that differ from row to row and column to column, inside 0 .. colours - 1.
Bytes testIndices(const BmpLayoutCase& c) {
    const std::uint32_t colours = c.colours == 0 ? 1u << c.bits : c.colours;
    Bytes indices;
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            indices.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(x * 7 + y * 3 + x * y) % colours));
        }
    }
    return indices;
}

class BmpLayoutTest : public testing::TestWithParam<BmpLayoutCase> {};

TEST_P(BmpLayoutTest, decodesEveryIndexAndThePalette) {
    const BmpLayoutCase& c = GetParam();
    const Bytes indices = testIndices(c);
    std::string problem;
    const std::optional<Picture> picture = decodePicture(makeBmp(c, indices), problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    EXPECT_EQ(picture->indices, indices);
    const std::uint32_t colours = c.colours == 0 ? 1u << c.bits : c.colours;
    ASSERT_EQ(picture->paletteSize, static_cast<std::int32_t>(colours));
    for (std::uint32_t i = 0; i < VESTARO_PALETTE_SIZE; ++i) {
        const PaletteColor want = i < colours ? testColour(i) : PaletteColor{0, 0, 0, 255};
        const PaletteColor got = picture->palette[i];
        EXPECT_TRUE(got.red == want.red && got.green == want.green && got.blue == want.blue &&
                    got.alpha == want.alpha)
            << "palette entry " << i;
    }
}

const BmpLayoutCase layoutCases[] = {
    {"info1BitOddWidthBottomUp", BmpHeader::info, 1, 13, 5, false, 0},
    {"info1BitOddWidthTopDown", BmpHeader::info, 1, 13, 5, true, 0},
    {"info1BitWiderThanOneWord", BmpHeader::info, 1, 37, 2, false, 0},
    {"info4BitOddWidthBottomUp", BmpHeader::info, 4, 7, 3, false, 0},
    {"info4BitOddWidthTopDown", BmpHeader::info, 4, 7, 3, true, 0},
    {"info4BitOnePixel", BmpHeader::info, 4, 1, 1, false, 0},
    {"info8BitBottomUp", BmpHeader::info, 8, 5, 4, false, 0},
    {"info8BitTopDown", BmpHeader::info, 8, 5, 4, true, 0},
    {"info8BitPoseStrip", BmpHeader::info, 8, 144, 48, false, 0},
    {"info8BitShortPalette", BmpHeader::info, 8, 6, 3, false, 20},
    {"info4BitShortPalette", BmpHeader::info, 4, 3, 3, true, 5},
    {"v5Header8BitBottomUp", BmpHeader::v5, 8, 9, 2, false, 0},
    {"v5Header4BitTopDown", BmpHeader::v5, 4, 9, 2, true, 0},
    {"v5Header1BitBottomUp", BmpHeader::v5, 1, 3, 4, false, 2},
    {"core8Bit", BmpHeader::core, 8, 3, 2, false, 0},
    {"core4BitOddWidth", BmpHeader::core, 4, 5, 3, false, 0},
    {"core1Bit", BmpHeader::core, 1, 10, 3, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Layouts, BmpLayoutTest, testing::ValuesIn(layoutCases),
                         [](const testing::TestParamInfo<BmpLayoutCase>& testInfo) { return testInfo.param.name; });

TEST(BmpIndices, anIndexPastThePaletteIsKeptAsItIs) {
    const BmpLayoutCase c{"shortPalette", BmpHeader::info, 8, 3, 1, false, 4};
    const Bytes indices{1, 200, 255};
    std::string problem;
    const std::optional<Picture> picture = decodePicture(makeBmp(c, indices), problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->indices, indices);
    EXPECT_EQ(picture->paletteSize, 4);
}

TEST(BmpLimits, theLargestSidesAreAllowed) {
    const BmpLayoutCase cases[] = {
        {"widest", BmpHeader::info, 1, maxPictureSide, 1, false, 0},
        {"tallest", BmpHeader::info, 1, 1, maxPictureSide, true, 0},
    };
    for (const BmpLayoutCase& c : cases) {
        const Bytes indices = testIndices(c);
        std::string problem;
        const std::optional<Picture> picture = decodePicture(makeBmp(c, indices), problem);
        ASSERT_TRUE(picture.has_value()) << c.name << ": " << problem;
        EXPECT_EQ(picture->indices, indices) << c.name;
    }
}

// --- Damaged files -----------------------------------------------------------------------------

const BmpLayoutCase sound{"sound", BmpHeader::info, 8, 5, 4, false, 0};

struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* expected;  // the start of the problem
};

class BmpDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(BmpDamageTest, isRefusedWithAClearProblem) {
    Bytes bmp = makeBmp(sound, testIndices(sound));
    GetParam().damage(bmp);
    std::string problem;
    EXPECT_FALSE(decodePicture(bmp, problem).has_value());
    EXPECT_EQ(problem.rfind(GetParam().expected, 0), 0u) << problem;
}

auto setField(std::size_t at, std::uint32_t value) {
    return [at, value](Bytes& bmp) { setLittleEndian32(bmp, at, value); };
}

auto setBits(std::uint16_t bits) {
    return [bits](Bytes& bmp) {
        bmp[bitsField] = static_cast<std::uint8_t>(bits);
        bmp[bitsField + 1] = static_cast<std::uint8_t>(bits >> 8);
    };
}

auto cutTo(std::size_t length) {
    return [length](Bytes& bmp) { bmp.resize(length); };
}

// The sound file: 14 + 40 header bytes, 256 * 4 palette bytes from 54, 4 rows of 8 bytes from 1078.
constexpr std::uint32_t soundPixelOffset = 1078;
constexpr std::uint32_t soundLength = 1078 + 32;

const DamageCase damageCases[] = {
    {"cutInFileHeader", cutTo(10), "truncated (BMP file header)"},
    {"cutInInfoHeader", cutTo(30), "truncated (BMP header)"},
    {"cutAfterHeader", cutTo(54), "truncated (palette)"},
    {"cutInPalette", cutTo(600), "truncated (palette)"},
    {"cutAtPixelData", cutTo(soundPixelOffset), "truncated (pixel data"},
    {"cutInPixelData", cutTo(soundPixelOffset + 13), "truncated (pixel data"},
    {"lastByteMissing", cutTo(soundLength - 1), "truncated (pixel data"},
    {"widthZero", setField(widthField, 0), "impossible size (0 x 4)"},
    {"widthNegative", setField(widthField, static_cast<std::uint32_t>(-5)), "impossible size (-5 x 4)"},
    {"heightZero", setField(heightField, 0), "impossible size (5 x 0)"},
    {"heightMostNegative", setField(heightField, 0x80000000u), "impossible size (5 x -2147483648)"},
    {"widthTooLarge", setField(widthField, 16385), "larger than 16384 x 16384 (16385 x 4)"},
    {"widthLargestInt", setField(widthField, 0x7FFFFFFFu), "larger than 16384 x 16384"},
    {"topDownTooTall", setField(heightField, static_cast<std::uint32_t>(-16385)), "larger than 16384 x 16384 (5 x 16385)"},
    {"largestSizeInASmallFile",
     [](Bytes& bmp) {
         setLittleEndian32(bmp, widthField, 4096);
         setLittleEndian32(bmp, heightField, 4096);
     },
     "truncated (pixel data"},
    {"morePixelsThanAllowed",
     [](Bytes& bmp) {
         setLittleEndian32(bmp, widthField, 16384);
         setLittleEndian32(bmp, heightField, static_cast<std::uint32_t>(-16384));
     },
     "too large: 16384 x 16384 pixels (268,435,456), more than the 16,777,216 (4096 x 4096) a "
     "picture may have"},
    {"paletteCountPastEightBits", setField(colourCountField, 257), "palette count out of range (257 colours for 8 bits"},
    {"paletteCountLargestInt", setField(colourCountField, 0xFFFFFFFFu), "palette count out of range"},
    {"paletteCountPastFourBits",
     [](Bytes& bmp) {
         setBits(4)(bmp);
         setLittleEndian32(bmp, colourCountField, 17);
     },
     "palette count out of range (17 colours for 4 bits"},
    {"paletteCountPastOneBit",
     [](Bytes& bmp) {
         setBits(1)(bmp);
         setLittleEndian32(bmp, colourCountField, 3);
     },
     "palette count out of range (3 colours for 1 bits"},
    {"pixelOffsetLargestInt", setField(pixelOffsetField, 0xFFFFFFFFu), "pixel data offset past the end"},
    {"pixelOffsetJustPastTheEnd", setField(pixelOffsetField, soundLength + 1), "pixel data offset past the end"},
    {"pixelOffsetAtTheEnd", setField(pixelOffsetField, soundLength), "truncated (pixel data: 0 of 32 bytes)"},
    {"rle8", setField(compressionField, 1), "unsupported compression (RLE8)"},
    {"rle4", [](Bytes& bmp) { setBits(4)(bmp); setLittleEndian32(bmp, compressionField, 2); }, "unsupported compression (RLE4)"},
    {"bitFields", setField(compressionField, 3), "unsupported compression (bit fields)"},
    {"trueColour24", setBits(24), "not a palette image (24 bits per pixel)"},
    {"trueColour32", setBits(32), "not a palette image (32 bits per pixel)"},
    {"highColour16", setBits(16), "not a palette image (16 bits per pixel)"},
    {"twoBits", setBits(2), "unsupported bit depth (2 bits per pixel)"},
    {"zeroBits", setBits(0), "unsupported bit depth (0 bits per pixel)"},
    {"headerSizeUnknown", setField(headerSizeField, 20), "unsupported BMP header (20 bytes)"},
    {"headerSizeLargestInt", setField(headerSizeField, 0xFFFFFFFFu), "truncated (palette)"},
};

INSTANTIATE_TEST_SUITE_P(Damaged, BmpDamageTest, testing::ValuesIn(damageCases),
                         [](const testing::TestParamInfo<DamageCase>& testInfo) { return testInfo.param.name; });

TEST(BmpDamage, everyCutOfASoundFileIsRefused) {
    for (const BmpLayoutCase& c : layoutCases) {
        const Bytes whole = makeBmp(c, testIndices(c));
        for (std::size_t length = 2; length < whole.size(); ++length) {
            std::string problem;
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            ASSERT_FALSE(decodePicture(cut, problem).has_value()) << c.name << " cut to " << length;
            ASSERT_EQ(problem.rfind("truncated", 0), 0u) << c.name << " cut to " << length << ": " << problem;
        }
    }
}

}  // namespace
}  // namespace vestaro::standin
