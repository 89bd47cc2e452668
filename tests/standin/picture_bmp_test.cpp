// BMP decoding, on files made here by a small writer: every supported layout, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "picture_loader.h"

namespace vestaro::standin {
namespace {

using fake::Bytes;
using fake::infoHeader;
using fake::os2CoreHeader;
using fake::v5Header;

// One valid file layout: the header kind, the bit depth, the size, the row order and the palette
// length.
struct BmpLayoutCase {
    const char* name;
    std::uint32_t headerSize;  // see bmp_file.h
    int bits;
    std::int32_t width;
    std::int32_t height;
    bool topDown;
    std::uint32_t colours;  // palette entries written and declared; 0: all 2^bits, declared as 0
};

// Offsets of the fields the damaged cases change (info and V5 headers).
constexpr std::size_t pixelOffsetField = 10;
// The info header begins after the 14-byte file header with its own size; the width and height
// follow it, then the two-byte plane count at 26, so the bit depth lies at 28.
constexpr std::size_t headerSizeField = 14;
constexpr std::size_t widthField = 18;
constexpr std::size_t heightField = 22;
// The bit depth field is two bytes wide; setBits writes both of them.
constexpr std::size_t bitsField = 28;
constexpr std::size_t compressionField = 30;
constexpr std::size_t colourCountField = 46;

// Writes value lowest byte first; the caller keeps at + 3 inside the buffer.
void setLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The palette every test file carries: entry i is (i, 255 - i, 3i), distinct for every index.
PaletteColor testColour(std::uint32_t i) {
    // The casts wrap 3i modulo 256, so i 100 gives blue 44; red alone, equal to i, keeps entries
    // up to 255 apart.
    return PaletteColor{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                        static_cast<std::uint8_t>(3 * i), 255};
}

// A colours value of 0 stands for the full palette of 2^bits entries.
std::uint32_t writtenColours(const BmpLayoutCase& c) { return c.colours == 0 ? 1u << c.bits : c.colours; }

// The entries a reader takes: never more than 2^bits.
std::uint32_t usableColours(const BmpLayoutCase& c) { return std::min(writtenColours(c), 1u << c.bits); }

// Writes a BMP of `indices` (row-major, row 0 on top) as the case describes.
Bytes makeBmp(const BmpLayoutCase& c, const Bytes& indices) {
    fake::BmpFile file;
    file.headerSize = c.headerSize;
    file.width = c.width;
    // A negative height marks rows stored top-down.
    file.height = c.topDown ? -c.height : c.height;
    file.bitsPerPixel = static_cast<std::uint16_t>(c.bits);
    // 0 is declared as 0 although the whole palette is written; any other count is declared as it
    // stands.
    file.declaredColours = c.colours;
    for (std::uint32_t i = 0; i < writtenColours(c); ++i) file.palette.push_back(testColour(i));
    file.pixels = fake::packedRows(indices, c.width, c.height, c.bits, c.topDown);
    return fake::bmpBytes(file);
}

// Indices that differ from row to row and column to column, inside the usable palette.
Bytes testIndices(const BmpLayoutCase& c) {
    // The modulo keeps every index inside the usable palette, so a short palette of 3 at 2 bits
    // gives only 0, 1 and 2.
    Bytes indices;
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            indices.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(x * 7 + y * 3 + x * y) % usableColours(c)));
        }
    }
    return indices;
}

class BmpLayoutTest : public testing::TestWithParam<BmpLayoutCase> {};

// Decoding must give the size, the indices and a palette size equal to the usable count, and every
// one of the VESTARO_PALETTE_SIZE entries must be checked: those past the usable count must be
// opaque black.
TEST_P(BmpLayoutTest, decodesEveryIndexAndThePalette) {
    const BmpLayoutCase& c = GetParam();
    const Bytes indices = testIndices(c);
    std::string problem;
    const std::optional<Picture> picture = decodePicture(makeBmp(c, indices), problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    EXPECT_EQ(picture->indices, indices);
    const std::uint32_t colours = usableColours(c);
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
    {"info1BitOddWidthBottomUp", infoHeader, 1, 13, 5, false, 0},
    {"info1BitOddWidthTopDown", infoHeader, 1, 13, 5, true, 0},
    {"info1BitWiderThanOneWord", infoHeader, 1, 37, 2, false, 0},
    {"info2BitOddWidthBottomUp", infoHeader, 2, 7, 3, false, 0},
    {"info2BitTopDown", infoHeader, 2, 17, 2, true, 0},
    {"info2BitShortPalette", infoHeader, 2, 5, 2, false, 3},
    {"info4BitOddWidthBottomUp", infoHeader, 4, 7, 3, false, 0},
    {"info4BitOddWidthTopDown", infoHeader, 4, 7, 3, true, 0},
    {"info4BitOnePixel", infoHeader, 4, 1, 1, false, 0},
    {"info8BitBottomUp", infoHeader, 8, 5, 4, false, 0},
    {"info8BitTopDown", infoHeader, 8, 5, 4, true, 0},
    {"info8BitPoseStrip", infoHeader, 8, 144, 48, false, 0},
    {"info8BitShortPalette", infoHeader, 8, 6, 3, false, 20},
    {"info4BitShortPalette", infoHeader, 4, 3, 3, true, 5},
    // A count past 2^bits: the first 2^bits entries serve, the rest are never used.
    {"info8BitDeclares300Colours", infoHeader, 8, 6, 3, false, 300},
    {"info1BitDeclares5Colours", infoHeader, 1, 9, 2, false, 5},
    {"info2BitDeclares5Colours", infoHeader, 2, 9, 2, true, 5},
    {"v5Header8BitBottomUp", v5Header, 8, 9, 2, false, 0},
    {"v5Header4BitTopDown", v5Header, 4, 9, 2, true, 0},
    {"v5Header1BitBottomUp", v5Header, 1, 3, 4, false, 2},
    {"v5Header2BitBottomUp", v5Header, 2, 3, 4, false, 0},
    // OS/2 2.x headers cut to any length: the fields past the cut are absent (no compression, all
    // 2^bits colours).
    {"os2Header16Bytes8Bit", 16, 8, 5, 3, false, 0},
    {"os2Header16Bytes4Bit", 16, 4, 7, 2, false, 0},
    {"os2Header18Bytes1Bit", 18, 1, 9, 2, false, 0},
    {"os2Header20Bytes8Bit", 20, 8, 3, 2, false, 0},
    {"os2Header24Bytes2Bit", 24, 2, 6, 3, false, 0},
    {"os2Header36BytesShortPalette", 36, 8, 4, 2, false, 7},
    {"os2Header37BytesTopDown", 37, 4, 5, 2, true, 9},
    {"os2Header64Bytes8Bit", 64, 8, 5, 3, false, 0},
    {"os2Header64BytesShortPalette", 64, 4, 5, 3, false, 6},
    {"core8Bit", os2CoreHeader, 8, 3, 2, false, 0},
    {"core4BitOddWidth", os2CoreHeader, 4, 5, 3, false, 0},
    {"core2Bit", os2CoreHeader, 2, 6, 2, false, 0},
    {"core1Bit", os2CoreHeader, 1, 10, 3, false, 0},
    // An OS/2 1.x palette has no count: it ends where the pixels begin. The small file is too short
    // for 256 entries of three bytes; the large one is not, but its pixels start after 4.
    {"core8BitFourEntries", os2CoreHeader, 8, 3, 2, false, 4},
    {"core8BitFourEntriesLargeFile", os2CoreHeader, 8, 40, 20, false, 4},
    {"core4BitThreeEntries", os2CoreHeader, 4, 9, 3, false, 3},
};

INSTANTIATE_TEST_SUITE_P(Layouts, BmpLayoutTest, testing::ValuesIn(layoutCases),
                         [](const testing::TestParamInfo<BmpLayoutCase>& testInfo) { return testInfo.param.name; });

// The indices 200 and 255 lie past a four-entry palette, yet decode unchanged while the palette
// size stays 4.
TEST(BmpIndices, anIndexPastThePaletteIsKeptAsItIs) {
    const BmpLayoutCase c{"shortPalette", infoHeader, 8, 3, 1, false, 4};
    const Bytes indices{1, 200, 255};
    std::string problem;
    const std::optional<Picture> picture = decodePicture(makeBmp(c, indices), problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->indices, indices);
    EXPECT_EQ(picture->paletteSize, 4);
}

// maxPictureSide is allowed in each direction; one bit per pixel keeps such files small, and the
// tall case also covers top-down rows.
TEST(BmpLimits, theLargestSidesAreAllowed) {
    const BmpLayoutCase cases[] = {
        {"widest", infoHeader, 1, maxPictureSide, 1, false, 0},
        {"tallest", infoHeader, 1, 1, maxPictureSide, true, 0},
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

const BmpLayoutCase sound{"sound", infoHeader, 8, 5, 4, false, 0};

// A damage applied to a copy of the sound file, and the text its problem must begin with.
struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* expected;  // the start of the problem
};

class BmpDamageTest : public testing::TestWithParam<DamageCase> {};

// Each case damages a freshly made sound file, so no damage carries over from one case to the
// next.
TEST_P(BmpDamageTest, isRefusedWithAClearProblem) {
    Bytes bmp = makeBmp(sound, testIndices(sound));
    GetParam().damage(bmp);
    std::string problem;
    EXPECT_FALSE(decodePicture(bmp, problem).has_value());
    // The problem only has to start with the expected text, so cases can leave out the numbers
    // that follow it.
    EXPECT_EQ(problem.rfind(GetParam().expected, 0), 0u) << problem;
}

// Captures the offset and the value by value, so the damage can run long after setField returns.
auto setField(std::size_t at, std::uint32_t value) {
    return [at, value](Bytes& bmp) { setLittleEndian32(bmp, at, value); };
}

// Writes the 16-bit depth low byte first.
auto setBits(std::uint16_t bits) {
    return [bits](Bytes& bmp) {
        bmp[bitsField] = static_cast<std::uint8_t>(bits);
        bmp[bitsField + 1] = static_cast<std::uint8_t>(bits >> 8);
    };
}

// Every cut length used is shorter than the sound file.
auto cutTo(std::size_t length) {
    return [length](Bytes& bmp) { bmp.resize(length); };
}

// The sound file: 14 + 40 header bytes, 256 * 4 palette bytes from 54, 4 rows of 8 bytes from 1078.
constexpr std::uint32_t soundPixelOffset = 1078;
// The width of 5 is padded to 8 bytes per row, so the pixel data is 32 bytes.
constexpr std::uint32_t soundLength = 1078 + 32;

// As a worked cut, cutInPalette keeps 600 bytes: 546 of them follow the palette's start at 54,
// which holds 136 whole four-byte entries, and that count is what the message must report.
const DamageCase damageCases[] = {
    {"cutInFileHeader", cutTo(10), "truncated (BMP file header)"},
    {"cutInInfoHeader", cutTo(30), "truncated (BMP header)"},
    {"cutAfterHeader", cutTo(54), "truncated (palette: 0 of 256 entries)"},
    {"cutInPalette", cutTo(600), "truncated (palette: 136 of 256 entries)"},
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
         // 16384 by 16384 passes every size check, so the refusal comes only from the pixel data,
         // which would need far more than the 32 bytes present.
         setLittleEndian32(bmp, widthField, 16384);
         setLittleEndian32(bmp, heightField, 16384);
     },
     "truncated (pixel data"},
    // A count past 2^bits asks for no more than 2^bits entries; those must be in the file.
    {"paletteCountPastEightBitsInACutFile",
     [](Bytes& bmp) {
         // A declared count of 300 is read as 256 entries, and the file cut at 600 holds 136 of
         // them, as in cutInPalette.
         setLittleEndian32(bmp, colourCountField, 300);
         bmp.resize(600);
     },
     "truncated (palette: 136 of 256 entries)"},
    {"pixelOffsetLargestInt", setField(pixelOffsetField, 0xFFFFFFFFu), "pixel data offset past the end"},
    {"pixelOffsetJustPastTheEnd", setField(pixelOffsetField, soundLength + 1), "pixel data offset past the end"},
    {"pixelOffsetAtTheEnd", setField(pixelOffsetField, soundLength), "truncated (pixel data: 0 of 32 bytes)"},
    {"bitFields", setField(compressionField, 3), "unsupported compression (bit fields): save it as an 8-bit palette PNG or BMP"},
    {"alphaBitFields", setField(compressionField, 6), "unsupported compression (alpha bit fields)"},
    {"unknownCompression", setField(compressionField, 9), "unsupported compression (method 9)"},
    // The causes a game maker can act on, named as such.
    {"trueColour24", setBits(24), "not a palette image (24 bits per pixel): save it as an 8-bit palette PNG or BMP"},
    {"trueColour32", setBits(32), "not a palette image (32 bits per pixel): save it as an 8-bit palette PNG or BMP"},
    {"highColour16", setBits(16), "not a palette image (16 bits per pixel): save it as an 8-bit palette PNG or BMP"},
    {"highColour16BitFields",
     [](Bytes& bmp) {
         // With 16 bits and bit-fields compression, the depth is what gets reported.
         setBits(16)(bmp);
         setLittleEndian32(bmp, compressionField, 3);
     },
     "not a palette image (16 bits per pixel)"},
    {"jpegInside",
     [](Bytes& bmp) {
         // Depth 0 with method 4 is reported as a JPEG picture inside the file, not as a bad bit
         // depth.
         setBits(0)(bmp);
         setLittleEndian32(bmp, compressionField, 4);
     },
     "unsupported compression (a JPEG picture inside the BMP file): save it as an 8-bit palette PNG or BMP"},
    {"pngInside",
     [](Bytes& bmp) {
         setBits(0)(bmp);
         setLittleEndian32(bmp, compressionField, 5);
     },
     "unsupported compression (a PNG picture inside the BMP file): save it as an 8-bit palette PNG or BMP"},
    {"huffman1DInAWindowsLengthHeader",
     [](Bytes& bmp) {
         // At 1 bit, method 3 is named OS/2 Huffman 1D even under a 40-byte header, while at 8
         // bits the same method is bit fields.
         setBits(1)(bmp);
         setLittleEndian32(bmp, compressionField, 3);
     },
     "unsupported compression (OS/2 Huffman 1D): save it as an 8-bit palette PNG or BMP"},
    {"huffman1DInAnOs2Header",
     [](Bytes& bmp) {
         // A header size of 64 makes the file an OS/2 2.x one; the fields past 40 are then read
         // from the palette bytes.
         setLittleEndian32(bmp, headerSizeField, 64);
         setBits(1)(bmp);
         setLittleEndian32(bmp, compressionField, 3);
     },
     "unsupported compression (OS/2 Huffman 1D)"},
    {"rle24InAnOs2Header",
     [](Bytes& bmp) {
         // At 24 bits, method 4 in an OS/2 header is refused for the depth first.
         setLittleEndian32(bmp, headerSizeField, 64);
         setBits(24)(bmp);
         setLittleEndian32(bmp, compressionField, 4);
     },
     "not a palette image (24 bits per pixel)"},
    {"rle24AtEightBitsInAnOs2Header",
     [](Bytes& bmp) {
         // At 8 bits, the same method 4 in an OS/2 header is named RLE24, not JPEG.
         setLittleEndian32(bmp, headerSizeField, 64);
         setLittleEndian32(bmp, compressionField, 4);
     },
     "unsupported compression (OS/2 RLE24)"},
    {"threeBits", setBits(3), "unsupported bit depth (3 bits per pixel)"},
    {"zeroBits", setBits(0), "unsupported bit depth (0 bits per pixel)"},
    {"headerSizeBetweenOs2Versions", setField(headerSizeField, 14), "unsupported BMP header (14 bytes)"},
    {"headerSizeBelowOs2V1", setField(headerSizeField, 11), "unsupported BMP header (11 bytes)"},
    {"headerSizeLargestInt", setField(headerSizeField, 0xFFFFFFFFu), "truncated (palette: 0 of 256 entries)"},
};

INSTANTIATE_TEST_SUITE_P(Damaged, BmpDamageTest, testing::ValuesIn(damageCases),
                         [](const testing::TestParamInfo<DamageCase>& testInfo) { return testInfo.param.name; });

// Every cut of every layout, from 2 bytes up to one byte short of the whole file, must be refused
// with a problem that begins with truncated.
TEST(BmpDamage, everyCutOfASoundFileIsRefused) {
    for (const BmpLayoutCase& c : layoutCases) {
        // Cut inside the unused palette entries past 2^bits, such a file is refused for its pixel
        // offset instead.
        if (writtenColours(c) > usableColours(c)) continue;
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
