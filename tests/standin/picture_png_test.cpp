// PNG decoding: the public PNG test suite file by file, and hand-made damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "picture_loader.h"
#include "picture_test_folder.h"
#include "special_files.h"

namespace vestaro::standin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Root of the public PNG test suite; files are read from its png subfolder and expected pixels
// from its json subfolder.
const fs::path suiteFolder = fs::path(VESTARO_TEST_DATA_DIR) / "pngsuite";

// Reads four bytes starting at `at`, most significant first, as PNG stores lengths and header
// fields. For example, 00 00 01 00 gives 256. The caller must make sure at + 3 lies inside
// `bytes`.
std::uint32_t bigEndian32(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Uses the error_code overload, so a missing folder yields an empty list instead of throwing while
// the tests are being registered; folderIsThere then reports it. Sorting keeps the order of the
// generated tests the same on every run.
std::vector<fs::path> suiteFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(suiteFolder / "png", error)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A palette file, by the colour type in its IHDR (byte 25); "x" files are broken on purpose.
bool isDecodablePaletteFile(const fs::path& file, const Bytes& bytes) {
    // Byte 25 is the colour type: 8 signature bytes, 4 length, 4 type, 4 width, 4 height, then bit
    // depth at 24. The size check keeps that read in range.
    return file.filename().string()[0] != 'x' && bytes.size() > 25 && bytes[25] == 3;
}

TEST(PngSuite, folderIsThere) {
    ASSERT_TRUE(fs::is_directory(suiteFolder / "png"))
        << "the PNG test suite is missing: expected it at " << suiteFolder;
    // A folder holding only a few files fails here, so a partial copy of the suite is not mistaken
    // for a passing run.
    EXPECT_GE(suiteFiles().size(), 150u);
}

class PngSuiteFile : public testing::TestWithParam<fs::path> {};

// Refused files only need a non-empty problem. Accepted files are checked against the header's
// size and then pixel by pixel against the JSON, which holds four integers per pixel: red, green,
// blue and alpha.
TEST_P(PngSuiteFile, paletteFilesMatchTheirPixelsAndAllOthersAreRefused) {
    const fs::path& file = GetParam();
    const Bytes bytes = readBytes(file);
    std::string problem;
    const std::optional<Picture> picture = decodePictureFile(file, problem);

    if (!isDecodablePaletteFile(file, bytes)) {
        EXPECT_FALSE(picture.has_value()) << file << " should be refused";
        EXPECT_FALSE(problem.empty());
        return;
    }
    ASSERT_TRUE(picture.has_value()) << problem;
    // Width and height sit at IHDR offsets 16 and 20.
    ASSERT_EQ(picture->width, static_cast<std::int32_t>(bigEndian32(bytes, 16)));
    ASSERT_EQ(picture->height, static_cast<std::int32_t>(bigEndian32(bytes, 20)));
    // Multiplies in size_t so a large width times height cannot overflow int32.
    const std::size_t pixels = static_cast<std::size_t>(picture->width) * picture->height;
    ASSERT_EQ(picture->indices.size(), pixels);

    // The expected pixels live in a file with the same stem in the json folder, for example
    // json/basn3p08.json.
    const fs::path expectedFile = suiteFolder / "json" / file.filename().replace_extension(".json");
    std::ifstream in(expectedFile);
    ASSERT_TRUE(in.is_open()) << "no expected pixels at " << expectedFile;
    const std::vector<int> expected = nlohmann::json::parse(in).get<std::vector<int>>();
    ASSERT_EQ(expected.size(), pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t index = picture->indices[i];
        // This must hold before palette[index] is read; ASSERT stops the test before any read
        // outside the palette.
        ASSERT_LT(index, picture->paletteSize) << "pixel " << i;
        const PaletteColor colour = picture->palette[index];
        const std::array<int, 4> got{colour.red, colour.green, colour.blue, colour.alpha};
        const std::array<int, 4> want{expected[4 * i], expected[4 * i + 1], expected[4 * i + 2],
                                      expected[4 * i + 3]};
        // Reports the position as column and row. For example, with width 32, i = 70 is x 6, y 2.
        ASSERT_EQ(got, want) << "pixel " << i << " (x " << i % picture->width << ", y "
                             << i / picture->width << "), index " << int{index};
    }
}

// Each file becomes its own test, named after its stem, so a failure names the file.
INSTANTIATE_TEST_SUITE_P(Files, PngSuiteFile, testing::ValuesIn(suiteFiles()),
                         [](const testing::TestParamInfo<fs::path>& testInfo) {
                             return testInfo.param.stem().string();
                         });

TEST(PngRefusal, namesTheColourTypeOfAFileWithoutPalette) {
    // Each non-palette colour type must be refused with its own name in the message.
    const std::pair<const char*, const char*> cases[] = {
        {"basn0g08.png", "not a palette image (greyscale)"},
        {"basn2c08.png", "not a palette image (true colour)"},
        {"basn4a08.png", "not a palette image (greyscale with alpha)"},
        {"basn6a08.png", "not a palette image (true colour with alpha)"},
        // True colour with a suggested palette is still not a palette image.
        {"pp0n2c16.png", "not a palette image (true colour)"},
    };
    for (const auto& [name, expected] : cases) {
        std::string problem;
        EXPECT_FALSE(decodePicture(readBytes(suiteFolder / "png" / name), problem)) << name;
        EXPECT_EQ(problem, expected) << name;
    }
}

// --- Hand-made files ---------------------------------------------------------------------------

std::uint32_t crc32(const Bytes& bytes, std::size_t from, std::size_t length) {
    // Standard CRC-32 with the reflected polynomial, as PNG uses. The term 0u - (crc & 1u) is all
    // ones when the low bit is set and zero otherwise, so the polynomial is XORed in only then.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian32(Bytes& bytes, std::uint32_t value) {
    // Appends most significant byte first, the order bigEndian32 reads back.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Chunk layout is length, four-byte type, data, then CRC. The CRC covers type and data but not the
// length, which is why typeAt is taken before the type goes in. `type` must point to at least four
// characters.
void appendChunk(Bytes& png, const char* type, const Bytes& data) {
    putBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBigEndian32(png, crc32(png, typeAt, 4 + data.size()));
}

// A palette PNG whose header claims `width` x `height` but whose image data is one tiny zlib stream.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    // The eight-byte PNG signature.
    Bytes png{137, 80, 78, 71, 13, 10, 26, 10};
    Bytes header;
    putBigEndian32(header, width);
    putBigEndian32(header, height);
    // Bit depth 8, colour type 3 (palette), then compression, filter and interlace all 0.
    header.insert(header.end(), {8, 3, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "PLTE", {0, 0, 0, 255, 255, 255});
    appendChunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01});
    appendChunk(png, "IEND", {});
    return png;
}

TEST(PngRefusal, hugeHeadersAreRefusedBeforeAnythingIsAllocated) {
    const struct {
        std::uint32_t width, height;
        const char* expected;
    } cases[] = {
        {0x7FFFFFFFu, 0x7FFFFFFFu, "larger than 16384 x 16384"},
        {16385, 1, "larger than 16384 x 16384"},
        {1, 16385, "larger than 16384 x 16384"},
        // The pixel limit, checked before libspng sees the file: a side within bounds, too many
        // pixels together. At the limit the file is looked at and found too short.
        {16384, 16384, "too large: 16384 x 16384 pixels (268,435,456), more than the 16,777,216 "
                       "(4096 x 4096) a picture may have"},
        {4096, 4097, "too large: 4096 x 4097 pixels (16,781,312), more than the 16,777,216 "
                     "(4096 x 4096) a picture may have"},
        {4096, 4096, "truncated (too little image data for 4096 x 4096)"},
    };
    // Sizes go from impossible to just at the limit. 4096 x 4097 is 16,781,312 pixels, over
    // 16,777,216, while 4096 x 4096 passes the size checks and only fails on its data, so the
    // pixel limit is inclusive.
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(decodePicture(pngClaiming(c.width, c.height), problem));
        EXPECT_EQ(problem, c.expected) << c.width << " x " << c.height;
    }
}

// Without this test, the refusals above could come from a broken file rather than from the claimed
// size.
TEST(PngRefusal, theHandMadeFileIsSoundWhenItsSizeFitsItsData) {
    // Guards the test above: the same file at 1 x 1 decodes, so only the claimed size is refused.
    std::string problem;
    const std::optional<Picture> picture = decodePicture(pngClaiming(1, 1), problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->indices, Bytes{0});
    EXPECT_EQ(picture->paletteSize, 2);
}

// Image data as one stored (uncompressed) zlib block.
Bytes storedZlib(const Bytes& data) {
    // 0x78 0x01 is the zlib header, and 0x01 starts one final stored deflate block. LEN and its
    // one's complement NLEN follow, low byte first. Because `length` is a uint16, `data` must be
    // shorter than 65536 bytes.
    Bytes z{0x78, 0x01, 0x01};
    const auto length = static_cast<std::uint16_t>(data.size());
    z.insert(z.end(), {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                       static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)});
    z.insert(z.end(), data.begin(), data.end());
    // Adler-32 over the uncompressed bytes, written big-endian as b << 16 | a. For example, data
    // {0, 1} gives a = 2 and b = 3, so 0x00030002.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian32(z, b << 16 | a);
    return z;
}

// A 3 x 1 row with filter byte 0 and indices 1, 7 and 200 against a two-entry palette. The decoder
// keeps the out-of-range indices and reports paletteSize 2 rather than refusing the file.
TEST(PngIndices, anIndexPastThePaletteIsKeptAndThePaletteLengthSaysSo) {
    Bytes png{137, 80, 78, 71, 13, 10, 26, 10};
    Bytes header;
    putBigEndian32(header, 3);
    putBigEndian32(header, 1);
    header.insert(header.end(), {8, 3, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "PLTE", {0, 0, 0, 255, 255, 255});
    appendChunk(png, "IDAT", storedZlib({0, 1, 7, 200}));
    appendChunk(png, "IEND", {});
    std::string problem;
    const std::optional<Picture> picture = decodePicture(png, problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->indices, (Bytes{1, 7, 200}));
    EXPECT_EQ(picture->paletteSize, 2);
}

// Cuts include the bare signature (8 bytes), the signature plus a whole IHDR chunk (33 = 8 + 4 + 4
// + 13 + 4), and cuts near the end. size - 12 drops the last 12 bytes, which is the whole chunk
// when the file ends in an empty IEND.
TEST(PngRefusal, truncatedFilesAreRefusedAtEveryCut) {
    for (const char* name : {"basn3p08.png", "basi3p02.png"}) {
        const Bytes whole = readBytes(suiteFolder / "png" / name);
        ASSERT_GT(whole.size(), 100u) << name;
        for (const std::size_t keep : {std::size_t{8}, std::size_t{20}, std::size_t{33}, std::size_t{45},
                                       whole.size() / 2, whole.size() - 20, whole.size() - 12,
                                       whole.size() - 1}) {
            std::string problem;
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
            EXPECT_FALSE(decodePicture(cut, problem)) << name << " cut to " << keep << " bytes";
            // rfind with position 0 matches only at the start, so this is a starts-with check.
            EXPECT_EQ(problem.rfind("truncated (", 0), 0u) << name << " cut to " << keep << ": " << problem;
        }
    }
}

TEST(PngRefusal, aWrongChecksumInAnyChunkIsRefused) {
    const Bytes whole = readBytes(suiteFolder / "png" / "basn3p04.png");
    // Walks the chunks and spoils each one's CRC in turn.
    for (std::size_t at = 8; at + 12 <= whole.size();) {
        const std::uint32_t length = bigEndian32(whole, at);
        const std::string type(whole.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               whole.begin() + static_cast<std::ptrdiff_t>(at + 8));
        Bytes spoiled = whole;
        // The CRC starts after the length, type and data, at at + 8 + length; flipping one bit
        // there leaves everything else intact.
        spoiled[at + 8 + length] ^= 0x01;
        std::string problem;
        EXPECT_FALSE(decodePicture(spoiled, problem)) << "bad CRC in " << type;
        EXPECT_EQ(problem, "damaged PNG (invalid chunk checksum)") << type;
        at += 12 + length;
    }
}

TEST(PictureFormat, unknownSignaturesAreRefused) {
    // Empty input, a GIF header, a single byte, and a PNG signature cut to four bytes: none is a
    // recognisable PNG or BMP signature.
    const Bytes cases[] = {{}, {'G', 'I', 'F', '8', '9', 'a', 0, 0}, {'B'}, {137, 80, 78, 71}};
    for (const Bytes& bytes : cases) {
        std::string problem;
        EXPECT_FALSE(decodePicture(bytes, problem)) << bytes.size() << " bytes";
        EXPECT_EQ(problem.rfind("unknown format (", 0), 0u) << problem;
    }
}

// temporary_ is declared before folder_, so the folder exists before its path is copied.
class PictureFileTest : public testing::Test {
protected:
    TemporaryFolder temporary_;
    const fs::path folder_ = temporary_.path();
};

TEST_F(PictureFileTest, problemsNameTheFile) {
    // Each path is something other than a readable regular file, and each refusal must name the
    // path and the reason.
    std::ofstream(folder_ / "plain.txt") << "not a picture";
    fs::create_directory(folder_ / "sheet.png");
    fake::makeSpecialFile(folder_ / "fifo.png", fake::SpecialFile::fifo);
    fake::makeSpecialFile(folder_ / "loop.png", fake::SpecialFile::linkLoop);
    fake::makeSpecialFile(folder_ / "zero.png", fake::SpecialFile::device);
    const struct {
        fs::path path;
        std::string expected;
    } cases[] = {
        {folder_ / "missing.png", "cannot read " + (folder_ / "missing.png").string() + ": No such file or directory"},
        {folder_ / "sheet.png", "cannot read " + (folder_ / "sheet.png").string() + ": it is a folder, not a file"},
        {folder_ / "fifo.png", "cannot read " + (folder_ / "fifo.png").string() + ": it is a FIFO, not a file"},
        {folder_ / "loop.png", "cannot read " + (folder_ / "loop.png").string() +
                                   ": it is a link that leads back to itself (a loop of links)"},
        {folder_ / "zero.png", "cannot read " + (folder_ / "zero.png").string() + ": it is a device, not a file"},
        {folder_ / "plain.txt", (folder_ / "plain.txt").string() + ": unknown format (neither a PNG nor a BMP signature)"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(decodePictureFile(c.path, problem));
        EXPECT_EQ(problem, c.expected);
    }
}

TEST_F(PictureFileTest, anOversizedFileIsNotReadIntoMemory) {
    const fs::path huge = folder_ / "huge.png";
    // Writes one byte so the file exists; resize_file then extends it.
    std::ofstream(huge).put('x');
    // 2^30 + 1 bytes, one byte more than 1 GiB.
    fs::resize_file(huge, (std::uintmax_t{1} << 30) + 1);  // sparse: takes no disk space
    std::string problem;
    EXPECT_FALSE(decodePictureFile(huge, problem));
    // The refusal gives the exact size from the file's metadata, which shows the size is checked
    // before anything is read into memory.
    EXPECT_EQ(problem, "cannot read " + huge.string() +
                           ": it is 1073741825 bytes, more than the 67108864 allowed");
}

}  // namespace
}  // namespace vestaro::standin
