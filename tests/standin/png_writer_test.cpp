// Writing palette PNGs: round trips through the decoder, and failures that leave nothing behind.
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
#include "png_writer.h"

namespace vestaro::standin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Looks for the four type letters anywhere in the raw bytes instead of walking chunk headers, so
// true only means those bytes occur somewhere in the file; the round-trip cases use it to tell
// whether a tRNS chunk was written.
bool hasChunk(const Bytes& png, const std::string& type) {
    return std::search(png.begin(), png.end(), type.begin(), type.end()) != png.end();
}

// Lists the names of the folder's direct entries, not recursively, sorted so that comparisons with
// expected vectors do not depend on the order the directory yields them.
std::vector<std::string> folderContents(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Entry i of every test palette: (3i, 255 - i, i / 2), opaque.
Picture makePicture(std::int32_t width, std::int32_t height, std::int32_t paletteSize, int indexModulus) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.paletteSize = paletteSize;
    // Fills every slot of the palette array, not just the first paletteSize, so entries past the
    // declared size hold the pattern too. The uint8_t casts wrap, e.g. entry 100 becomes (44, 155,
    // 50).
    for (std::size_t i = 0; i < picture.palette.size(); ++i) {
        picture.palette[i] = PaletteColor{static_cast<std::uint8_t>(3 * i), static_cast<std::uint8_t>(255 - i),
                                          static_cast<std::uint8_t>(i / 2), 255};
    }
    for (std::int32_t i = 0; i < width * height; ++i) {
        // The index (5i + row) mod indexModulus stays below indexModulus. With width 3 and modulus
        // 4, pixels 0..5 get 0, 1, 2, 0, 1, 2; pixel 3 is 15 + 1 = 16, which is 0 mod 4.
        picture.indices.push_back(static_cast<std::uint8_t>((i * 5 + i / width) % indexModulus));
    }
    return picture;
}

// writtenEntries is the palette size the decoder must report and the number of entries compared.
// transparent says whether the written file must hold a tRNS chunk.
struct RoundTripCase {
    const char* name;
    Picture picture;
    std::int32_t writtenEntries;
    bool transparent;
};

// Takes the picture by value and returns the changed copy, so the case table can nest these
// helpers around makePicture.
Picture withIndex(Picture picture, std::size_t pixel, std::uint8_t index) {
    picture.indices[pixel] = index;
    return picture;
}

// Same pattern for one entry's alpha. Entry 0 at alpha 0 and entry 100 at 128 make the 256-entry
// case need transparency.
Picture withAlpha(Picture picture, std::size_t entry, std::uint8_t alpha) {
    picture.palette[entry].alpha = alpha;
    return picture;
}

// In indicesPastThePalette, pixel 7 uses index 9 with only 2 declared entries, and 10 entries
// (highest index plus one) must come back, coloured by makePicture's full-array fill.
// paletteLargerThanTheIndicesUsed keeps all 200 entries though indices stop at 2.
// onePixelNoPalette's single index 0 gives 1 entry. transparencyPastTheLastUsedIndex keeps entry 7
// and its alpha though only indices 0 and 1 occur.
const RoundTripCase roundTripCases[] = {
    {"fullPaletteOpaque", makePicture(3, 2, 4, 4), 4, false},
    {"indicesPastThePalette", withIndex(makePicture(5, 3, 2, 4), 7, 9), 10, false},
    {"paletteLargerThanTheIndicesUsed", makePicture(4, 4, 200, 3), 200, false},
    {"everyIndexWithSomeTransparency",
     withAlpha(withAlpha(makePicture(16, 16, 256, 256), 0, 0), 100, 128), 256, true},
    {"transparencyPastTheLastUsedIndex", withAlpha(makePicture(2, 2, 8, 2), 7, 0), 8, true},
    {"onePixelNoPalette", makePicture(1, 1, 0, 1), 1, false},
    {"poseStrip", makePicture(144, 48, 16, 16), 16, false},
    {"widestAllowed", makePicture(maxPictureSide, 2, 4, 4), 4, false},
};

class PngWriterRoundTrip : public testing::TestWithParam<RoundTripCase> {
protected:
    // Each test gets its own temporary folder, so the listing checks see only what that test
    // wrote.
    TemporaryFolder folder_;
};

TEST_P(PngWriterRoundTrip, decodesToTheSameIndicesAndPalette) {
    const RoundTripCase& c = GetParam();
    const fs::path target = folder_.path() / "pose.png";
    std::string problem;
    ASSERT_TRUE(writePalettePng(target, c.picture, problem)) << problem;
    // After a successful write the target is the only entry: nothing the writer creates along the
    // way remains.
    EXPECT_EQ(folderContents(folder_.path()), std::vector<std::string>{"pose.png"});

    const std::optional<Picture> decoded = decodePictureFile(target, problem);
    ASSERT_TRUE(decoded.has_value()) << problem;
    EXPECT_EQ(decoded->width, c.picture.width);
    EXPECT_EQ(decoded->height, c.picture.height);
    EXPECT_EQ(decoded->indices, c.picture.indices);
    // ASSERT rather than EXPECT, because the loop below compares writtenEntries entries and would
    // be meaningless after a size mismatch.
    ASSERT_EQ(decoded->paletteSize, c.writtenEntries);
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.writtenEntries); ++i) {
        const PaletteColor want = c.picture.palette[i];
        const PaletteColor got = decoded->palette[i];
        EXPECT_TRUE(got.red == want.red && got.green == want.green && got.blue == want.blue &&
                    got.alpha == want.alpha)
            << "palette entry " << i;
    }
    // The chunk must be present when transparent is set and absent otherwise, so the opaque cases
    // expect no tRNS at all.
    EXPECT_EQ(hasChunk(readBytes(target), "tRNS"), c.transparent);
}

// Test names come from each case's name, so names must stay unique and use only letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Pictures, PngWriterRoundTrip, testing::ValuesIn(roundTripCases),
                         [](const testing::TestParamInfo<RoundTripCase>& testInfo) { return testInfo.param.name; });

class PngWriterTest : public testing::Test {
protected:
    TemporaryFolder folder_;
};

TEST_F(PngWriterTest, anExistingTargetIsReplacedWhole) {
    const fs::path target = folder_.path() / "pose.png";
    std::string problem;
    // Writing a 64 x 64, 256-entry picture first makes the later 2 x 3 file shorter than the one
    // it replaces, so any leftover tail would show.
    ASSERT_TRUE(writePalettePng(target, makePicture(64, 64, 256, 251), problem)) << problem;
    const Picture small = makePicture(2, 3, 4, 4);
    ASSERT_TRUE(writePalettePng(target, small, problem)) << problem;

    const std::optional<Picture> decoded = decodePictureFile(target, problem);
    ASSERT_TRUE(decoded.has_value()) << problem;
    EXPECT_EQ(decoded->indices, small.indices);
    EXPECT_EQ(folderContents(folder_.path()), std::vector<std::string>{"pose.png"});
    // Byte for byte what a fresh write gives: nothing of the larger file is left at the end.
    const fs::path fresh = folder_.path() / "fresh.png";
    ASSERT_TRUE(writePalettePng(fresh, small, problem)) << problem;
    // This comparison also relies on two writes of the same picture producing the same bytes.
    EXPECT_EQ(readBytes(target), readBytes(fresh));
}

TEST_F(PngWriterTest, TheTemporaryFileOfAKilledWriteIsRemovedByTheNext) {
    const fs::path root = folder_.path();
    // What a write killed before its rename leaves, and names that only look alike.
    for (const char* name : {".pose.png.0123456789abcdef.tmp", ".other.png.0123456789abcdef.tmp",
                             ".pose.png.0123456789abcdeg.tmp", "pose.png.0123456789abcdef.tmp"})
        std::ofstream(root / name) << "half a picture";
    std::string problem;
    // Only the first name matches the target's own pattern: leading dot, target name, 16 hex
    // digits, .tmp. The expected listing shows that a different target, a non-hex 'g' or a missing
    // dot keeps a file.
    ASSERT_TRUE(writePalettePng(root / "pose.png", makePicture(2, 2, 2, 2), problem)) << problem;
    EXPECT_EQ(folderContents(root),
              (std::vector<std::string>{".other.png.0123456789abcdef.tmp",
                                        ".pose.png.0123456789abcdeg.tmp", "pose.png",
                                        "pose.png.0123456789abcdef.tmp"}));
}

TEST_F(PngWriterTest, aTargetThatCannotBeWrittenLeavesNothingBehind) {
    const fs::path root = folder_.path();
    std::ofstream(root / "plain.txt") << "a file, not a folder";
    fs::create_directories(root / "taken.png" / "inside");
    const struct {
        const char* name;
        fs::path target;
        std::string expected;
    } cases[] = {
        {"missing folder", root / "missing" / "pose.png",
         "cannot create " + (root / "missing" / "pose.png").string() + ": No such file or directory"},
        {"file as folder", root / "plain.txt" / "pose.png",
         "cannot create " + (root / "plain.txt" / "pose.png").string() + ": Not a directory"},
        {"folder as target", root / "taken.png", "cannot replace " + (root / "taken.png").string() + ": "},
    };
    // The snapshot holds plain.txt and taken.png. Each failed write must leave the folder exactly
    // like this, with no temporary file beside the target.
    const std::vector<std::string> before = folderContents(root);
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(writePalettePng(c.target, makePicture(2, 2, 2, 2), problem)) << c.name;
        // rfind at position 0 checks that the problem starts with the expected text; the
        // folder-as-target case fixes only the part up to ": " and lets the system's reason vary.
        EXPECT_EQ(problem.rfind(c.expected, 0), 0u) << c.name << ": " << problem;
        EXPECT_EQ(folderContents(root), before) << c.name;
    }
    // The directory that stood where the file was to go keeps its content.
    EXPECT_EQ(folderContents(root / "taken.png"), std::vector<std::string>{"inside"});
}

TEST_F(PngWriterTest, aReadOnlyFolderIsRefused) {
    const fs::path locked = folder_.path() / "locked";
    fs::create_directory(locked);
    // Owner read and search only, with no write permission, so no entry can be created inside.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // If the probe can still be created, permissions are not enforced for this user. Write access
    // is restored before skipping, so the folder is left writable as before.
    if (std::ofstream(locked / "probe")) {
        fs::permissions(locked, fs::perms::owner_all);
        GTEST_SKIP() << "permissions do not bind this user (root)";
    }
    std::string problem;
    const bool written = writePalettePng(locked / "pose.png", makePicture(2, 2, 2, 2), problem);
    // Restored right after the call and before any expectation, so the folder is writable again
    // whatever the outcome.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(problem, "cannot create " + (locked / "pose.png").string() + ": Permission denied");
    // The refusal leaves no temporary file in the locked folder either.
    EXPECT_TRUE(folderContents(locked).empty());
}

TEST_F(PngWriterTest, anInconsistentPictureIsRefusedAndNothingIsWritten) {
    Picture tooFewIndices = makePicture(3, 3, 4, 4);
    // Nine pixels with one index removed give the "8 pixel indices for 3 x 3" case.
    tooFewIndices.indices.pop_back();
    Picture paletteTooLarge = makePicture(2, 2, 4, 4);
    // 257 entries, one past the 256-entry palette that round-trips above.
    paletteTooLarge.paletteSize = 257;
    const struct {
        const char* name;
        Picture picture;
        const char* expected;
    } cases[] = {
        {"empty", Picture{}, "impossible size (0 x 0)"},
        {"too wide", makePicture(maxPictureSide + 1, 1, 2, 2), "impossible size (16385 x 1)"},
        {"too few indices", tooFewIndices, "8 pixel indices for 3 x 3"},
        {"palette too large", paletteTooLarge, "palette size 257 out of range"},
    };
    const fs::path target = folder_.path() / "pose.png";
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(writePalettePng(target, c.picture, problem)) << c.name;
        // Problems with the picture itself carry the prefix "cannot write", unlike the "cannot
        // create" of file-system failures. The 16385 in the too-wide message is maxPictureSide +
        // 1.
        EXPECT_EQ(problem, "cannot write " + target.string() + ": " + c.expected) << c.name;
        // The folder stays empty, because the picture is refused before anything is created.
        EXPECT_TRUE(folderContents(folder_.path()).empty()) << c.name;
    }
}

}  // namespace
}  // namespace vestaro::standin
