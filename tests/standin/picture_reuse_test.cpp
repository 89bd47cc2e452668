// Decoding into a picture that already holds another one: the host loads every sheet into the image
// it keeps, so what an earlier load left there must never show through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture_loader.h"
#include "picture_test_folder.h"

namespace vestaro::standin {
namespace {

namespace fs = std::filesystem;

const fs::path suitePictures = fs::path(VESTARO_TEST_DATA_DIR) / "pngsuite" / "png";

void expectSamePicture(const Picture& actual, const Picture& expected, const std::string& what) {
    EXPECT_EQ(actual.width, expected.width) << what;
    EXPECT_EQ(actual.height, expected.height) << what;
    EXPECT_EQ(actual.paletteSize, expected.paletteSize) << what;
    EXPECT_EQ(actual.indices, expected.indices) << what;
    for (std::size_t i = 0; i < expected.palette.size(); ++i) {
        const PaletteColor& a = actual.palette[i];
        const PaletteColor& e = expected.palette[i];
        ASSERT_TRUE(a.red == e.red && a.green == e.green && a.blue == e.blue && a.alpha == e.alpha)
            << what << ": palette entry " << i;
    }
}

// Palette files of every bit depth, interlaced or not, with and without transparency, of other
// sizes and palette lengths: each decoded into the picture the one before it was decoded into.
TEST(DecodeIntoAPicture, GivesWhatAFreshDecodeGivesWhateverThePictureHeld) {
    const std::vector<std::string> files{
        "basn3p08.png",  // 32 x 32, 256 entries
        "basn3p01.png",  // 1 bit per index, 2 entries: the earlier 254 must not remain
        "tbbn3p08.png",  // with transparency
        "basi3p04.png",  // interlaced, 4 bits
        "s01n3p01.png",  // 1 x 1
        "basn3p02.png",  // larger again, 2 bits
        "s39i3p04.png",  // odd size, interlaced
        "basn3p04.png"};
    Picture reused;
    for (const std::string& name : files) {
        const fs::path file = suitePictures / name;
        std::string problem;
        const std::optional<Picture> fresh = decodePictureFile(file, problem);
        ASSERT_TRUE(fresh.has_value()) << problem;
        ASSERT_TRUE(decodePictureFileInto(file, reused, problem)) << problem;
        expectSamePicture(reused, *fresh, name);
    }
}

// Writes the bytes of a suite file, changed by `spoil`, to `target`.
template <typename Spoil>
void writeSpoiled(const fs::path& source, const fs::path& target, Spoil spoil) {
    std::ifstream in(source, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    spoil(bytes);
    std::ofstream(target, std::ios::binary).write(bytes.data(),
                                                   static_cast<std::streamsize>(bytes.size()));
}

// A failed load leaves the size and palette of the last good one, whether it failed before the
// pixels were decoded or while they were.
TEST(DecodeIntoAPicture, AFailureKeepsTheSizeAndPalette) {
    TemporaryFolder folder;
    const auto idatData = [](const std::vector<char>& bytes) {
        const std::string text(bytes.begin(), bytes.end());
        return text.find("IDAT") + 4;
    };
    // A palette file of another size, damaged inside its image data (bad CRC), or cut there.
    writeSpoiled(suitePictures / "basn3p08.png", folder.path() / "spoiled.png",
                 [&](std::vector<char>& bytes) { bytes[idatData(bytes) + 40] ^= 0x55; });
    writeSpoiled(suitePictures / "basn3p08.png", folder.path() / "cut.png",
                 [&](std::vector<char>& bytes) { bytes.resize(idatData(bytes) + 200); });

    const fs::path good = suitePictures / "s39i3p04.png";  // 39 x 39: the damaged files are 32 x 32
    for (const fs::path& bad : {folder.path() / "spoiled.png", folder.path() / "cut.png",
                                suitePictures / "basn2c08.png", suitePictures / "no-such-file.png"}) {
        Picture picture;
        std::string problem;
        ASSERT_TRUE(decodePictureFileInto(good, picture, problem)) << problem;
        const Picture before = picture;

        EXPECT_FALSE(decodePictureFileInto(bad, picture, problem)) << bad;
        EXPECT_NE(problem.find(bad.string()), std::string::npos) << problem;
        EXPECT_EQ(picture.width, before.width) << bad;
        EXPECT_EQ(picture.height, before.height) << bad;
        EXPECT_EQ(picture.paletteSize, before.paletteSize) << bad;
        EXPECT_TRUE(std::equal(picture.palette.begin(), picture.palette.end(),
                               before.palette.begin(), [](const PaletteColor& a, const PaletteColor& b) {
                                   return a.red == b.red && a.green == b.green &&
                                          a.blue == b.blue && a.alpha == b.alpha;
                               }))
            << bad;
    }
}

}  // namespace
}  // namespace vestaro::standin
