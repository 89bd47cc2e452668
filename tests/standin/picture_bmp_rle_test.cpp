// RLE8 and RLE4 BMP files: every escape of a sound stream, each damaged stream with its outcome,
// every cut, and whole pictures as a run-length writer saves them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "picture_loader.h"

namespace vestaro::standin {
namespace {

using fake::Bytes;

// The compression codes written into the header: 1 marks RLE8 and 2 marks RLE4, as in the BMP
// format.
constexpr std::uint32_t rle8 = 1;
constexpr std::uint32_t rle4 = 2;

struct RleFile {
    int bits;  // 8: RLE8, 4: RLE4
    std::int32_t width;
    std::int32_t height;
    Bytes stream;
    // When true, the height is stored negative, which marks top-down rows; RLE streams must be
    // refused for it.
    bool topDown = false;
};

// Builds a BMP whose palette holds every one of the 2^bits entries, with entry i having red i, and
// whose pixel data is the case's stream byte for byte.
Bytes rleBmp(const RleFile& f) {
    fake::BmpFile file;
    file.width = f.width;
    // The case's height is always positive; only the stored field carries the sign.
    file.height = f.topDown ? -f.height : f.height;
    file.bitsPerPixel = static_cast<std::uint16_t>(f.bits);
    file.compression = f.bits == 8 ? rle8 : rle4;
    // 1u << bits gives 256 entries for RLE8 and 16 for RLE4.
    for (std::uint32_t i = 0; i < (1u << f.bits); ++i)
        file.palette.push_back(PaletteColor{static_cast<std::uint8_t>(i), 0, 0, 255});
    file.pixels = f.stream;
    return fake::bmpBytes(file);
}

struct RleCase {
    const char* name;
    RleFile file;
    Bytes expected;       // the indices, row 0 (the top) first; unused when refused
    const char* problem;  // null: decodes to `expected`
};

class RleStreamTest : public testing::TestWithParam<RleCase> {};

// A case with a problem must decode to nothing and give that exact message; any other case must
// give the case's size, its indices and a palette size of 2^bits, since rleBmp writes the full
// palette.
TEST_P(RleStreamTest, givesExactlyItsIndicesOrItsProblem) {
    const RleCase& c = GetParam();
    std::string problem;
    const std::optional<Picture> picture = decodePicture(rleBmp(c.file), problem);
    if (c.problem != nullptr) {
        EXPECT_FALSE(picture.has_value());
        EXPECT_EQ(problem, c.problem);
        return;
    }
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->width, c.file.width);
    EXPECT_EQ(picture->height, c.file.height);
    EXPECT_EQ(picture->indices, c.expected);
    EXPECT_EQ(picture->paletteSize, 1 << c.file.bits);
}

// The case name becomes the test name, so names must be unique and made of letters and digits
// only.
std::string caseName(const testing::TestParamInfo<RleCase>& testInfo) { return testInfo.param.name; }

// Streams start at the bottom row: in `expected` the last row listed is the first one coded.
const RleCase soundStreams[] = {
    {"rle8CodedRunsAndEndOfLine", {8, 4, 2, {4, 1, 0, 0, 2, 2, 2, 3, 0, 1}}, {2, 2, 3, 3, 1, 1, 1, 1}, nullptr},
    {"rle8AbsoluteRunOfOddLengthIsPadded", {8, 5, 1, {0, 3, 5, 6, 7, 0, 2, 9, 0, 1}}, {5, 6, 7, 9, 9}, nullptr},
    {"rle8AbsoluteRunOfEvenLength", {8, 4, 1, {0, 4, 1, 2, 3, 4, 0, 1}}, {1, 2, 3, 4}, nullptr},
    {"rle8IndicesPastTheSixteenth", {8, 3, 1, {0, 3, 200, 17, 255, 0, 0, 1}}, {200, 17, 255}, nullptr},
    {"rle8DeltaRightAndUp",
     {8, 4, 3, {1, 5, 0, 2, 2, 1, 1, 6, 0, 1}},
     {0, 0, 0, 0,  //
      0, 0, 0, 6,  //
      5, 0, 0, 0},
     nullptr},
    {"rle8EndOfLineLeavesTheRestOfTheRowAtZero",
     {8, 4, 2, {2, 7, 0, 0, 1, 8, 0, 1}},
     {8, 0, 0, 0,  //
      7, 7, 0, 0},
     nullptr},
    {"rle8EndOfBitmapLeavesTheRestAtZero",
     {8, 3, 3, {3, 4, 0, 1}},
     {0, 0, 0,  //
      0, 0, 0,  //
      4, 4, 4},
     nullptr},
    {"rle8EndOfBitmapAtOnce", {8, 2, 2, {0, 1}}, {0, 0, 0, 0}, nullptr},
    {"rle8CodesAfterTheEndOfBitmapAreNotRead", {8, 2, 1, {1, 3, 0, 1, 1, 4, 0}}, {3, 0}, nullptr},
    {"rle4CodedRunAlternatesTheTwoNibbles", {4, 5, 1, {5, 0x12, 0, 1}}, {1, 2, 1, 2, 1}, nullptr},
    {"rle4AbsoluteRunOfThreeTakesTwoBytes",
     {4, 4, 1, {0, 3, 0xAB, 0xC0, 1, 0xD0, 0, 1}},
     {10, 11, 12, 13},
     nullptr},
    {"rle4AbsoluteRunOfFiveIsPadded",
     {4, 6, 1, {0, 5, 0x12, 0x34, 0x50, 0, 1, 0x60, 0, 1}},
     {1, 2, 3, 4, 5, 6},
     nullptr},
    {"rle4AbsoluteRunOfFour", {4, 4, 1, {0, 4, 0x12, 0x34, 0, 1}}, {1, 2, 3, 4}, nullptr},
    {"rle4Delta",
     {4, 3, 2, {0, 2, 1, 1, 2, 0xEF, 0, 1}},
     {0, 14, 15,  //
      0, 0, 0},
     nullptr},
    // Writers round runs up to whole bytes: the half byte past an odd width is dropped.
    {"rle4RunEndingHalfAByteOverAnOddWidth",
     {4, 3, 2, {4, 0x12, 0, 0, 4, 0x34, 0, 1}},
     {3, 4, 3,  //
      1, 2, 1},
     nullptr},
};

// As a trace of rle8CodedRunsAndEndOfLine: 4,1 writes four 1s on the bottom row, 0,0 ends that
// line, 2,2 and 2,3 fill the top row with 2,2,3,3, and 0,1 ends the bitmap, so listed top first
// the indices are 2,2,3,3,1,1,1,1. In rle8DeltaRightAndUp, 1,5 puts a 5 at x 0 of the bottom row,
// the delta 0,2,2,1 moves right two and up one to x 3 of the middle row, and 1,6 puts a 6 there.
INSTANTIATE_TEST_SUITE_P(Sound, RleStreamTest, testing::ValuesIn(soundStreams), caseName);

// Damage a writer or a cut file can leave. What goes past the picture is clipped (nothing outside
// it exists to draw, and every pixel inside is still what the stream says); a stream that ends
// before the picture does is refused, since its missing rows would show as transparent.
const RleCase damagedStreams[] = {
    {"runPastTheRowIsClipped",
     {8, 3, 2, {5, 1, 0, 0, 2, 2, 0, 1}},
     {2, 2, 0,  //
      1, 1, 1},
     nullptr},
    {"runAfterAFullRowDoesNotWrapToTheNext",
     {8, 2, 2, {2, 1, 2, 9, 0, 0, 1, 2, 0, 1}},
     {2, 0,  //
      1, 1},
     nullptr},
    {"absoluteRunPastTheRowIsClippedAndItsPaddingSkipped",
     {8, 2, 2, {0, 3, 4, 5, 6, 0, 0, 0, 1, 7, 0, 1}},
     {7, 0,  //
      4, 5},
     nullptr},
    {"rle4AbsoluteRunPastTheRowIsClipped",
     {4, 3, 2, {0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 2, 0x66, 0, 1}},
     {6, 6, 0,  //
      1, 2, 3},
     nullptr},
    {"deltaPastTheRightEdgeDropsTheRestOfTheRow",
     {8, 3, 2, {1, 1, 0, 2, 5, 0, 1, 9, 0, 0, 1, 2, 0, 1}},
     {2, 0, 0,  //
      1, 0, 0},
     nullptr},
    {"deltaPastTheTopEndsThePicture",
     {8, 2, 2, {1, 1, 0, 2, 0, 5, 1, 9, 0, 0, 1, 9, 0, 1}},
     {0, 0,  //
      1, 0},
     nullptr},
    {"deltaPastTheTopWithoutEndOfBitmap", {8, 2, 2, {1, 1, 0, 2, 0, 200}}, {0, 0, 1, 0}, nullptr},
    {"deltasPastBothEdgesManyTimes",
     {8, 2, 2, {0, 2, 255, 0, 0, 2, 255, 0, 0, 2, 255, 255, 0, 2, 255, 255, 1, 9, 0, 1}},
     {0, 0, 0, 0},
     nullptr},
    {"moreEndOfLinesThanRows", {8, 1, 1, {1, 3, 0, 0, 0, 0, 0, 0, 1, 4, 0, 1}}, {3}, nullptr},
    {"noEndOfBitmapAfterTheLastEndOfLine", {8, 2, 2, {2, 1, 0, 0, 2, 2, 0, 0}}, {2, 2, 1, 1}, nullptr},
    {"noEndOfBitmapOnceTheTopRowIsFull", {8, 2, 2, {2, 1, 0, 0, 2, 2}}, {2, 2, 1, 1}, nullptr},
    {"aStrayByteOnceTheTopRowIsFull", {8, 2, 1, {2, 1, 0}}, {1, 1}, nullptr},
    {"aCutCodeOncePastTheTop", {8, 2, 2, {1, 1, 0, 2, 0, 5, 0, 4, 1}}, {0, 0, 1, 0}, nullptr},
    {"endsBeforeTheTopRow",
     {8, 2, 2, {2, 1, 0, 0}},
     {},
     "truncated (RLE8 pixel data ends before its end-of-bitmap code)"},
    {"endsInsideTheTopRow",
     {8, 2, 2, {2, 1, 0, 0, 1, 2}},
     {},
     "truncated (RLE8 pixel data ends before its end-of-bitmap code)"},
    {"rle4EndsBeforeTheTopRow",
     {4, 3, 2, {3, 0x11, 0, 0}},
     {},
     "truncated (RLE4 pixel data ends before its end-of-bitmap code)"},
    {"noPixelDataAtAll", {8, 2, 2, {}}, {}, "truncated (RLE8 pixel data ends before its end-of-bitmap code)"},
    {"cutInsideACodedRun", {8, 2, 2, {2, 1, 0}}, {}, "truncated (RLE8 pixel data ends inside the code at its byte 2)"},
    {"cutInsideADelta", {8, 2, 2, {0, 2, 1}}, {}, "truncated (RLE8 pixel data ends inside the code at its byte 0)"},
    {"cutInsideAnAbsoluteRun",
     {8, 4, 2, {1, 1, 0, 4, 1, 2, 3}},
     {},
     "truncated (RLE8 pixel data ends inside the code at its byte 2)"},
    {"cutInTheAbsoluteRunsPadding",
     {8, 3, 2, {0, 3, 1, 2, 3}},
     {},
     "truncated (RLE8 pixel data ends inside the code at its byte 0)"},
    {"rle4CutInsideAnAbsoluteRun",
     {4, 6, 2, {0, 5, 0x12, 0x34}},
     {},
     "truncated (RLE4 pixel data ends inside the code at its byte 0)"},
    {"topDownRows",
     {8, 2, 2, {2, 1, 0, 1}, true},
     {},
     "damaged BMP (RLE8 compression with top-down rows; compressed rows are stored bottom-up only)"},
};

// In a truncated message, the byte named is the offset in the stream where the cut code began: in
// cutInsideACodedRun, {2,1,0}, the 0 at byte 2 opens an escape with nothing after it, while in
// cutInTheAbsoluteRunsPadding the absolute run starting at byte 0 lacks its pad byte. In
// deltaPastTheTopEndsThePicture, 1,1 sets the bottom left pixel and the delta up five passes both
// rows, so the bytes after it are never read.
INSTANTIATE_TEST_SUITE_P(Damaged, RleStreamTest, testing::ValuesIn(damagedStreams), caseName);

// The bit depth is checked against the compression before any stream byte is read, and the message
// names both; depth 1 with RLE8 is refused in the same way as a swapped pair.
TEST(RleHeader, theCompressionMustMatchTheBitDepth) {
    for (const auto& [bits, compression, expected] :
         {std::tuple{4, rle8, "damaged BMP (RLE8 compression with 4 bits per pixel; it needs 8)"},
          std::tuple{8, rle4, "damaged BMP (RLE4 compression with 8 bits per pixel; it needs 4)"},
          std::tuple{1, rle8, "damaged BMP (RLE8 compression with 1 bits per pixel; it needs 8)"}}) {
        // The 2x1 stream, two 1s and an end-of-bitmap, would decode, so the mismatch is the only
        // reason for refusal.
        fake::BmpFile file;
        file.width = 2;
        file.height = 1;
        file.bitsPerPixel = static_cast<std::uint16_t>(bits);
        file.compression = compression;
        file.palette.assign(2, PaletteColor{0, 0, 0, 255});
        file.pixels = {2, 1, 0, 1};
        std::string problem;
        EXPECT_FALSE(decodePicture(fake::bmpBytes(file), problem).has_value());
        EXPECT_EQ(problem, expected);
    }
}

// --- Whole pictures as a run-length writer saves them --------------------------------------------

struct EncodedPicture {
    // Every code of the picture, with each row's end-of-line and one end-of-bitmap at the very
    // end.
    Bytes stream;
    std::size_t topRowDone = 0;  // the stream's length once the last pixel of the top row is coded
};

// Codes each row, bottom first, as a writer does: repeated indices as coded runs, stretches of three
// or more differing indices as absolute runs (padded), then an end-of-line; an end-of-bitmap last.
EncodedPicture encodeRle(const Bytes& indices, std::int32_t width, std::int32_t height, int bits) {
    EncodedPicture out;
    Bytes& s = out.stream;
    const auto w = static_cast<std::size_t>(width);
    // An RLE4 coded run alternates the two nibbles of its byte, so index * 0x11 puts the index in
    // both nibbles, and 3 becomes 0x33 and gives a run of 3s; at 8 bits the byte is the index
    // itself.
    const auto coded = [bits](std::uint8_t index) {
        return static_cast<std::uint8_t>(bits == 8 ? index : index * 0x11);
    };
    // stored counts rows in stream order; stored 0 reads the last row of indices, which is the
    // bottom of the picture.
    for (std::int32_t stored = 0; stored < height; ++stored) {
        const std::uint8_t* row = indices.data() + static_cast<std::size_t>(height - 1 - stored) * w;
        std::size_t x = 0;
        while (x < w) {
            // The number of equal indices starting at x, capped at 255 because a coded run's count
            // is one byte.
            std::size_t run = 1;
            while (x + run < w && run < 255 && row[x + run] == row[x]) ++run;
            // The stretch of indices from x that stops just before two equal neighbours, so that
            // the pair can open a coded run; it is also capped at 255.
            std::size_t literal = 1;
            while (x + literal < w && literal < 255 &&
                   !(x + literal + 1 < w && row[x + literal] == row[x + literal + 1]))
                ++literal;
            // An absolute run needs at least three indices, because an escape with a count of 0, 1
            // or 2 means end-of-line, end-of-bitmap or delta. As an example, the row 1,2 gives run
            // 1 and literal 2 and is written as two coded runs of one index each.
            if (run >= 2 || literal < 3) {
                s.insert(s.end(), {static_cast<std::uint8_t>(run), coded(row[x])});
                x += run;
                continue;
            }
            s.insert(s.end(), {0, static_cast<std::uint8_t>(literal)});
            Bytes packed;
            for (std::size_t i = 0; i < literal; ++i) {
                // At 4 bits the even positions go into the high nibble of a new byte and the odd
                // ones fill its low nibble.
                if (bits == 8) packed.push_back(row[x + i]);
                else if (i % 2 == 0) packed.push_back(static_cast<std::uint8_t>(row[x + i] << 4));
                else packed.back() |= row[x + i];
            }
            // Absolute data is padded to an even number of bytes: five RLE4 indices take three
            // bytes and then a pad byte, as in rle4AbsoluteRunOfFiveIsPadded.
            if (packed.size() % 2 != 0) packed.push_back(0);
            s.insert(s.end(), packed.begin(), packed.end());
            x += literal;
        }
        // Recorded before the top row's end-of-line, so that end-of-line and the end-of-bitmap are
        // the only codes a cut may lose and still decode.
        if (stored + 1 == height) out.topRowDone = s.size();
        s.insert(s.end(), {0, 0});
    }
    s.insert(s.end(), {0, 1});
    return out;
}

// Flat stretches beside busy ones, so that both kinds of run occur in every row.
Bytes sheetIndices(std::int32_t width, std::int32_t height, int bits) {
    // The left half keeps one index for six columns and four rows; the right half changes from
    // pixel to pixel. Both wrap modulo 2^bits.
    const int colours = 1 << bits;
    Bytes indices;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            indices.push_back(static_cast<std::uint8_t>(
                x < width / 2 ? (x / 6 + y / 4) % colours : (x * 7 + y * 3 + x * y) % colours));
    return indices;
}

struct PictureCase {
    const char* name;
    int bits;
    std::int32_t width;
    std::int32_t height;
};

// The odd width 37 leaves a half byte at the end of RLE4 runs, and the single pixel is the
// smallest picture a stream can code.
const PictureCase pictureCases[] = {
    {"rle8PoseStrip", 8, 144, 48},
    {"rle4PoseStrip", 4, 144, 48},
    {"rle8OddWidth", 8, 37, 5},
    {"rle4OddWidth", 4, 37, 5},
    {"rle4OnePixel", 4, 1, 1},
};

class RlePictureTest : public testing::TestWithParam<PictureCase> {};

// The indices a writer coded must all come back, in the same order.
TEST_P(RlePictureTest, decodesEveryIndexAWriterCoded) {
    const PictureCase& c = GetParam();
    const Bytes indices = sheetIndices(c.width, c.height, c.bits);
    std::string problem;
    const std::optional<Picture> picture =
        decodePicture(rleBmp({c.bits, c.width, c.height, encodeRle(indices, c.width, c.height, c.bits).stream}), problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->indices, indices);
}

// A cut that loses any pixel is refused; one that loses only what follows the last pixel is not.
TEST_P(RlePictureTest, everyCutIsRefusedUntilTheLastPixelIsIn) {
    const PictureCase& c = GetParam();
    const Bytes indices = sheetIndices(c.width, c.height, c.bits);
    const EncodedPicture encoded = encodeRle(indices, c.width, c.height, c.bits);
    const Bytes whole = rleBmp({c.bits, c.width, c.height, encoded.stream});
    // The stream is the last part of the file, so the file's length minus the stream's length is
    // the offset where it begins.
    const std::size_t streamStart = whole.size() - encoded.stream.size();
    // Every proper prefix of the stream is tried, with the headers and the palette left whole.
    for (std::size_t kept = 0; kept < encoded.stream.size(); ++kept) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(streamStart + kept));
        std::string problem;
        const std::optional<Picture> picture = decodePicture(cut, problem);
        // Before topRowDone at least one pixel is missing, so the file must be refused as
        // truncated; from there on every pixel is in and the picture must be complete.
        if (kept < encoded.topRowDone) {
            ASSERT_FALSE(picture.has_value()) << "stream cut to " << kept;
            // rfind with a start of 0 equals 0 only when the problem begins with the given text.
            ASSERT_EQ(problem.rfind("truncated (RLE", 0), 0u) << "stream cut to " << kept << ": " << problem;
        } else {
            ASSERT_TRUE(picture.has_value()) << "stream cut to " << kept << ": " << problem;
            ASSERT_EQ(picture->indices, indices) << "stream cut to " << kept;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Written, RlePictureTest, testing::ValuesIn(pictureCases),
                         [](const testing::TestParamInfo<PictureCase>& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace vestaro::standin
