// Painting a battler set into a hero's poses: the sheet probe, the pass's sheet cache, the masked
// copy of each pose's strip and its clipping.
#include "compose/pose_stamp.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "host/bound_host.h"
#include "host/host_path.h"
#include "host/palette_image.h"
#include "special_files.h"
#include "temp_game_folder.h"

namespace vestaro {
namespace {

using fake::Pose;
using fake::pixelsOf;

// Any pixel still 5 after a stamp was not written. Sheet index 0 is never written, so those pixels
// keep this value.
constexpr std::uint8_t untouched = 5;  // what pose images hold before a stamp

// A sheet pixel that tells column and row apart, never 0.
std::uint8_t sheetPixel(std::int64_t x, std::int64_t y) {
    // The value lies in 1..250, so every sheet pixel is painted. For example, x 10 and y 336 give
    // 1 + 1018 % 250 = 19. The arguments are 64-bit so the clip test can pass rows far past 32
    // bits.
    return static_cast<std::uint8_t>(1 + (x + 3 * y) % 250);
}

// Pixels are stored row by row, at y * width + x.
fake::Picture sheetPicture(std::int32_t width, std::int32_t height) {
    fake::Picture picture = fake::filledPicture(width, height, 0);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y * width + x)] = sheetPixel(x, y);
    return picture;
}

// Expected load paths go through the same nativePath form of the backslash path that the tests
// compare against.
std::string sheetPath(const std::string& fileName) {
    return nativePath("BattleCharSet\\" + fileName);
}

class PoseStampTest : public ::testing::Test {
protected:
    fake::TempGameFolder folder;
    fake::FakeHost host;
    BoundHost bound{host.table()};
    HeroRecord& hero = host.addHero(1);

    // All 64 images, poses and mirrored ones, start as untouched, so any write by a stamp shows.
    void SetUp() override {
        for (PaletteImage* image : hero.poseImages) fake::fillImage(*image, untouched);
    }

    // Every test must destroy each working image it created and release each host string, and must
    // trigger no misuse the fake host counts.
    void TearDown() override {
        EXPECT_EQ(host.liveWorkingImageCount(), 0) << "a working image was not destroyed";
        EXPECT_EQ(host.liveStringCount(), 0) << "a host string was not released";
        EXPECT_EQ(host.misuseCount(), 0);
    }

    // The file is an empty placeholder for the probe; the picture comes from the fake loader.
    void addSheet(const std::string& fileName, fake::Picture picture) {
        folder.addFile("BattleCharSet/" + fileName);
        host.setPicture(sheetPath(fileName), std::move(picture));
    }

    // The paths the fake loader received, in load order.
    std::vector<std::string> loadedPaths() const {
        std::vector<std::string> paths;
        for (const fake::Load& load : host.loads()) paths.push_back(load.path);
        return paths;
    }

    PaletteImage& image(std::int32_t k) { return *hero.poseImages[k]; }

    // One battler set painted in a pass of its own.
    void stamp(std::int32_t battlerSetId) {
        SheetCache sheets;
        stampBattlerSet(battlerSetId, hero, sheets);
    }

    bool isUntouched(std::int32_t k) {
        const std::vector<std::uint8_t> pixels = pixelsOf(image(k));
        return pixels == std::vector<std::uint8_t>(pixels.size(), untouched);
    }
};

// The sheet has 384 rows, which make 8 strips of 48, and pose p reads strip p % 8. All 32 poses
// name one sheet, so the cache loads it once. The stamp paints only poses 0..31 and leaves the
// mirrored images alone.
TEST_F(PoseStampTest, EachPoseTakesTheStripOfItsOwnRowFromASheetLoadedOnce) {
    addSheet("Hero.png", sheetPicture(144, 384));
    std::vector<Pose> poses;
    for (std::int32_t p = 0; p < 32; ++p) poses.push_back({"Hero", p % 8, 0});
    host.setBattlerSet(10, poses);

    stamp(10);

    ASSERT_EQ(loadedPaths(), std::vector<std::string>{sheetPath("Hero.png")});
    EXPECT_EQ(host.loads()[0].flag, 1);
    EXPECT_EQ(host.loads()[0].loadSettingAtLoad, 1);
    for (std::int32_t p = 0; p < 32; ++p) {
        const std::int32_t top = (p % 8) * 48;  // pose 7 takes pixel rows 336..383
        std::int32_t wrong = 0;
        for (std::int32_t y = 0; y < 48; ++y)
            for (std::int32_t x = 0; x < 144; ++x)
                wrong += *pixelAt(image(p), x, y) != sheetPixel(x, top + y) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << "pose " << p;
    }
    for (std::int32_t k = 32; k < 64; ++k) EXPECT_TRUE(isUntouched(k)) << "mirrored image " << k;
}

// Even columns of the sheet are 0, so those pose pixels keep the untouched value, while odd
// columns take the sheet.
TEST_F(PoseStampTest, SheetIndexZeroIsTransparentOverEarlierLayers) {
    fake::Picture sheet = sheetPicture(144, 48);
    for (std::int32_t y = 0; y < 48; ++y)
        for (std::int32_t x = 0; x < 144; x += 2) sheet.pixels[static_cast<std::size_t>(y * 144 + x)] = 0;
    addSheet("Cape.png", sheet);
    host.setBattlerSet(3, {{"Cape", 0, 0}});

    stamp(3);

    for (std::int32_t y = 0; y < 48; ++y)
        for (std::int32_t x = 0; x < 144; ++x)
            ASSERT_EQ(*pixelAt(image(0), x, y), x % 2 == 0 ? untouched : sheetPixel(x, y));
}

struct CacheCase {
    std::string name;
    std::vector<Pose> poses;
    std::vector<std::string> expectedLoads;  // sheet file names, in load order
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CacheCase& testCase, std::ostream* out) { *out << testCase.name; }

class SheetCacheTest : public PoseStampTest, public ::testing::WithParamInterface<CacheCase> {};

// "A" and "a" are separate files here, so the letter-case case can tell them apart.
TEST_P(SheetCacheTest, LoadsEachSheetOnceInAPass) {
    addSheet("A.png", sheetPicture(144, 48));
    addSheet("B.png", sheetPicture(144, 48));
    addSheet("a.png", sheetPicture(144, 48));
    host.setBattlerSet(1, GetParam().poses);

    stamp(1);

    std::vector<std::string> expected;
    for (const std::string& file : GetParam().expectedLoads) expected.push_back(sheetPath(file));
    EXPECT_EQ(loadedPaths(), expected);
}

// The third field is nonzero, which the tests treat as another kind of pose: it is skipped without
// a load.
const Pose kindPose{"B", 0, 1};
// An empty name and no name at all are both skipped without a probe or a load.
const Pose emptyNamePose{"", 0, 0};
const Pose noNamePose{std::nullopt, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetCacheTest,
    ::testing::Values(
        CacheCase{"AlternatingSheetsLoadOnceEach", {{"A"}, {"B"}, {"A"}, {"B"}}, {"A.png", "B.png"}},
        CacheCase{"SkippedPosesLeaveTheCacheAlone",
                  {{"A"}, kindPose, emptyNamePose, noNamePose, {"A"}},
                  {"A.png"}},
        CacheCase{"LetterCaseMakesAnotherSheet", {{"A"}, {"a"}, {"A"}}, {"A.png", "a.png"}},
        CacheCase{"AMissingSheetIsNeverLoaded", {{"Missing"}, {"Missing"}, {"A"}, {"A"}}, {"A.png"}},
        CacheCase{"AMissingSheetBetweenTwoRunsKeepsTheSheet", {{"A"}, {"Missing"}, {"A"}},
                  {"A.png"}},
        CacheCase{"AllPosesOfAnotherKindLoadNothing", std::vector<Pose>(32, kindPose), {}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(PoseStampTest, PosesOfAnotherKindOrWithoutASheetAreNotTouched) {
    addSheet("A.png", sheetPicture(144, 48));
    addSheet("B.png", sheetPicture(144, 48));
    host.setBattlerSet(1, {{"A"}, kindPose, emptyNamePose, noNamePose});

    stamp(1);

    EXPECT_FALSE(isUntouched(0));
    for (std::int32_t p = 1; p < 32; ++p) EXPECT_TRUE(isUntouched(p)) << "pose " << p;
}

// Two separate passes load the same sheet twice and create two working images. One cache shared by
// sets 1 and 2 adds only one load, and holds a single working image until it is destroyed at the
// closing brace.
TEST_F(PoseStampTest, EveryPassLoadsItsSheetsAnewAndLayersOfOnePassShareThem) {
    addSheet("A.png", sheetPicture(144, 48));
    host.setBattlerSet(1, std::vector<Pose>(32, Pose{"A"}));
    host.setBattlerSet(2, {{"A"}});
    stamp(1);
    stamp(1);
    EXPECT_EQ(loadedPaths(), (std::vector<std::string>{sheetPath("A.png"), sheetPath("A.png")}));
    EXPECT_EQ(host.createdImageCount(), 2);
    {
        SheetCache sheets;
        stampBattlerSet(1, hero, sheets);
        stampBattlerSet(2, hero, sheets);
        EXPECT_EQ(host.liveWorkingImageCount(), 1);
    }
    EXPECT_EQ(loadedPaths().size(), 3u);
}

TEST_F(PoseStampTest, PastItsBudgetThePassReloadsAndPaintsTheSame) {
    // Poses cycle through three sheets of 144 x 48; the budget keeps one of them.
    std::vector<Pose> poses;
    for (const std::string name : {"A", "B", "C"}) {
        fake::Picture picture = sheetPicture(144, 48);
        for (std::uint8_t& pixel : picture.pixels)
            pixel = static_cast<std::uint8_t>(pixel ^ (name[0] - 'A') << 6);
        addSheet(name + ".png", picture);
    }
    // Poses cycle A, B, C, so A has 11 poses, B 11 and C 10; B and C together have the 21 poses
    // reloaded under the budget.
    for (std::int32_t p = 0; p < 32; ++p) poses.push_back({std::string(1, "ABC"[p % 3])});
    host.setBattlerSet(1, poses);

    stamp(1);
    EXPECT_EQ(loadedPaths().size(), 3u);
    std::vector<std::vector<std::uint8_t>> expected;
    for (std::int32_t p = 0; p < 32; ++p) {
        expected.push_back(pixelsOf(image(p)));
        fake::fillImage(image(p), untouched);
    }

    {
        // The budget equals one 144 by 48 sheet, so only the first sheet, A, stays cached. The
        // first stamp's 3 loads plus 1 for A and 21 for B and C give 25.
        SheetCache sheets(144 * 48);
        stampBattlerSet(1, hero, sheets);
        // A is kept; B and C take turns in one more image, loaded for each of their 21 poses.
        EXPECT_EQ(host.liveWorkingImageCount(), 2);
    }
    EXPECT_EQ(loadedPaths().size(), 3u + 1u + 21u);
    for (std::int32_t p = 0; p < 32; ++p)
        EXPECT_EQ(pixelsOf(image(p)), expected[static_cast<std::size_t>(p)]) << "pose " << p;
}

// Poses 0 and 2 name a sheet that does not exist. Pose 2 comes after pose 1, which loaded A, so
// neither the 0xEE fill of a new image nor A may reach it.
TEST_F(PoseStampTest, AMissingSheetPaintsNothingWhateverANewImageHolds) {
    // A new working image full of non-zero pixels must not show through a sheet that is not there.
    host.setNewImage(144, 384, 0xEE);
    addSheet("A.png", sheetPicture(144, 48));
    host.setBattlerSet(1, {{"Missing"}, {"A"}, {"Missing"}});

    stamp(1);

    EXPECT_TRUE(isUntouched(0));
    EXPECT_FALSE(isUntouched(1));
    EXPECT_TRUE(isUntouched(2)) << "the previous sheet showed through a missing one";
}

// Set 77 was never defined, so no pose is painted. Set 2 has only two poses, so only positions 0
// and 1 change.
TEST_F(PoseStampTest, AnUnknownBattlerSetOrAShortOnePaintsOnlyThePosesItHas) {
    addSheet("A.png", sheetPicture(144, 48));
    stamp(77);
    for (std::int32_t k = 0; k < 64; ++k) EXPECT_TRUE(isUntouched(k));

    host.setBattlerSet(2, {{"A"}, {"A"}});
    stamp(2);
    EXPECT_FALSE(isUntouched(0));
    EXPECT_FALSE(isUntouched(1));
    for (std::int32_t p = 2; p < 32; ++p) EXPECT_TRUE(isUntouched(p)) << "pose " << p;
}

// Position 3 has no image. The other 31 poses are painted from the one sheet, which is still
// loaded only once.
TEST_F(PoseStampTest, APositionWithoutAPoseImageIsSkippedAndTheRestPainted) {
    addSheet("A.png", sheetPicture(144, 48));
    host.setBattlerSet(1, std::vector<Pose>(32, Pose{"A"}));
    host.removeImage(hero, 3);

    stamp(1);

    for (std::int32_t p = 0; p < 32; ++p) {
        if (p == 3) continue;
        EXPECT_FALSE(isUntouched(p)) << "pose " << p;
    }
    EXPECT_EQ(host.loads().size(), 1u);
}

// When creating the working image fails, the stamp returns before any load, so all 64 images stay
// untouched.
TEST_F(PoseStampTest, WithoutAWorkingImageNothingIsPaintedOrLoaded) {
    addSheet("A.png", sheetPicture(144, 48));
    host.setBattlerSet(1, std::vector<Pose>(32, Pose{"A"}));
    host.setCreateImageFails(true);

    stamp(1);

    EXPECT_TRUE(host.loads().empty());
    for (std::int32_t k = 0; k < 64; ++k) EXPECT_TRUE(isUntouched(k));
}

struct ClipCase {
    std::string name;
    std::int32_t sheetWidth, sheetHeight;
    std::int32_t poseWidth, poseHeight;
    std::int32_t sheetRow;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ClipCase& testCase, std::ostream* out) { *out << testCase.name; }

class StripClipTest : public PoseStampTest, public ::testing::WithParamInterface<ClipCase> {};

// Only the pixels whose source lies inside the sheet and whose destination lies inside the pose
// image are copied, each where the whole strip would have put it. Reads or writes outside either
// image show under the address sanitizer.
TEST_P(StripClipTest, CopiesExactlyThePartInsideBothImages) {
    const ClipCase& c = GetParam();
    addSheet("S.png", sheetPicture(c.sheetWidth, c.sheetHeight));
    host.resizeImage(hero, 0, c.poseWidth, c.poseHeight, untouched);
    host.setBattlerSet(1, {{"S", c.sheetRow, 0}});

    stamp(1);

    // The row is widened before the multiply, so int32Max * 48 does not overflow. For example,
    // RowPartlyBelowTheEnd starts at row 384 of a 400-row sheet, so pose rows 0..15 are copied and
    // 16..47 stay untouched.
    const std::int64_t stripTop = std::int64_t{c.sheetRow} * 48;
    for (std::int32_t y = 0; y < c.poseHeight; ++y)
        for (std::int32_t x = 0; x < c.poseWidth; ++x) {
            const std::int64_t sheetY = stripTop + y;
            // A pixel is copied only if it lies within the 144 by 48 strip, within the sheet's
            // width, and on a sheet row from 0 up to the sheet's height.
            const bool inside = x < 144 && y < 48 && x < c.sheetWidth && sheetY >= 0 &&
                                sheetY < c.sheetHeight;
            const std::uint8_t expected = inside ? sheetPixel(x, sheetY) : untouched;
            ASSERT_EQ(*pixelAt(image(0), x, y), expected) << "at " << x << ", " << y;
        }
}

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, StripClipTest,
    ::testing::Values(ClipCase{"WholeStrip", 144, 384, 144, 48, 2},
                      ClipCase{"NegativeRow", 144, 384, 144, 48, -1},
                      ClipCase{"RowBelowTheLast", 144, 384, 144, 48, 8},
                      ClipCase{"RowPartlyBelowTheEnd", 144, 400, 144, 48, 8},
                      ClipCase{"NarrowSheet", 100, 96, 144, 48, 1},
                      ClipCase{"WideSheet", 200, 96, 144, 48, 1},
                      ClipCase{"ShortSheet", 144, 30, 144, 48, 0},
                      ClipCase{"SmallPoseImage", 144, 96, 100, 30, 1},
                      ClipCase{"LargePoseImage", 144, 96, 200, 60, 1},
                      ClipCase{"EmptySheet", 0, 0, 144, 48, 0},
                      ClipCase{"EmptyPoseImage", 144, 96, 0, 0, 0},
                      ClipCase{"LargestRow", 144, 96, 144, 48, int32Max},
                      ClipCase{"SmallestRow", 144, 96, 144, 48, int32Min},
                      // 89478486 * 48 is 2^32 + 32: in 32 bits the strip would start at row 32.
                      ClipCase{"RowWhoseTopWrapsIn32Bits", 144, 96, 144, 48, 89478486}),
    [](const auto& testCase) { return testCase.param.name; });

struct ProbeCase {
    std::string name;
    std::vector<std::string> files;  // in BattleCharSet
    std::string expected;            // file name found, or empty
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ProbeCase& testCase, std::ostream* out) { *out << testCase.name; }

class FindSheetFileTest : public ::testing::TestWithParam<ProbeCase> {};

// Extensions are tried in the order .png, .bmp, .xyz, and the first file found wins.
TEST_P(FindSheetFileTest, TriesPngThenBmpThenXyz) {
    fake::TempGameFolder folder;
    for (const std::string& file : GetParam().files) folder.addFile("BattleCharSet/" + file);
    // A failed probe first: it must not spoil the next one.
    EXPECT_EQ(findSheetFile("Nothing"), "");
    // An empty expected file name means the probe must return an empty string.
    const std::string expected = GetParam().expected.empty() ? "" : sheetPath(GetParam().expected);
    EXPECT_EQ(findSheetFile("X"), expected);
    // A probe leaves nothing behind: the same probe finds the same file.
    EXPECT_EQ(findSheetFile("X"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindSheetFileTest,
    ::testing::Values(ProbeCase{"PngBeforeBmp", {"X.bmp", "X.png", "X.xyz"}, "X.png"},
                      ProbeCase{"BmpBeforeXyz", {"X.xyz", "X.bmp"}, "X.bmp"},
                      ProbeCase{"OnlyXyz", {"X.xyz"}, "X.xyz"},
                      ProbeCase{"None", {"Y.png", "X.gif", "X"}, ""}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(FindSheetFile, OnlyARegularFileIsASheet) {
    // A folder named like the sheet is passed over, as the Windows module does, and a FIFO is
    // never opened (the open would wait for a writer); the next extension is tried.
    for (const fake::SpecialFile kind :
         {fake::SpecialFile::folder, fake::SpecialFile::fifo, fake::SpecialFile::socket,
          fake::SpecialFile::device, fake::SpecialFile::danglingLink, fake::SpecialFile::linkLoop}) {
        // Each kind gets a fresh folder, so the special files of one kind do not reach the next.
        fake::TempGameFolder folder;
        folder.addFile("BattleCharSet/Knight.bmp");
        // With Knight.png special and Knight.bmp regular, the probe falls through to the bmp. Once
        // the bmp is special as well, only .xyz is left, and it does not exist.
        fake::makeSpecialFile(folder.path() / "BattleCharSet" / "Knight.png", kind);
        EXPECT_EQ(findSheetFile("Knight"), sheetPath("Knight.bmp")) << fake::nameOf(kind);
        fake::makeSpecialFile(folder.path() / "BattleCharSet" / "Knight.bmp", kind);
        EXPECT_EQ(findSheetFile("Knight"), "") << fake::nameOf(kind);
    }
}

TEST_F(PoseStampTest, TheProbedFileIsTheOneLoaded) {
    // Both X.bmp and X.xyz exist, and the load must use the probed bmp.
    addSheet("X.bmp", sheetPicture(144, 48));
    addSheet("X.xyz", fake::filledPicture(144, 48, 1));
    host.setBattlerSet(1, {{"X"}});
    stamp(1);
    EXPECT_EQ(loadedPaths(), std::vector<std::string>{sheetPath("X.bmp")});
}

TEST(FindSheetFile, ANameWithAZeroByteNamesNoFile) {
    fake::TempGameFolder folder;
    folder.addFile("BattleCharSet/X.png");
    // The name is 6 bytes long with a zero byte at its end. Read only up to that byte it would
    // name the existing X.png, so the expected empty result shows the whole name is used.
    EXPECT_EQ(findSheetFile(std::string("X.png\0", 6)), "");
}

}  // namespace
}  // namespace vestaro
