/*
 * Tests StandinHost, which turns GameData into the records and function table that a plug-in
 * reads. These cover party members by slot, hero templates and battler sets by id, pose images
 * whose palette comes from a decoded sheet, and images and strings made and released through the
 * table. Sheets are written with writePalettePng under BattleCharSet, relative to the current
 * directory. Each test builds a fake::TempGameFolder before writing files or making a host. The
 * last tests check that publishHostTable makes the table findable through dlsym, and that
 * PluginModule's errors name the file and the missing export.
 */
#include "standin_host.h"

#include <dlfcn.h>

#include <cstring>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_table_export.h"
#include "plugin_module.h"
#include "png_writer.h"
#include "temp_game_folder.h"

namespace vestaro::standin {
namespace {

using ::testing::HasSubstr;

// A sheet whose palette entry i is (seed, i, 255 - i) and whose pixel (x, y) is (x + y) % 7.
Picture sheet(std::uint8_t seed, std::int32_t rows = 1) {
    // The red channel of every used entry is the seed, so comparing palettes tells which sheet a
    // pose used; entries 8 and up keep their default value. For example, pixel (3, 5) gets (3 + 5)
    // % 7 = 1.
    Picture picture;
    picture.width = poseImageWidth;
    picture.height = poseImageHeight * rows;
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < picture.width; ++x)
            picture.indices.push_back(static_cast<std::uint8_t>((x + y) % 7));
    picture.paletteSize = 8;
    for (std::size_t i = 0; i < 8; ++i)
        picture.palette[i] = PaletteColor{seed, static_cast<std::uint8_t>(i),
                                          static_cast<std::uint8_t>(255 - i), 255};
    return picture;
}

void writeSheet(const std::string& relativePath, const Picture& picture) {
    // Only BattleCharSet is created, so relativePath must lie in it. The ASSERT inside this void
    // helper ends only the helper, and the calling test goes on.
    std::filesystem::create_directories("BattleCharSet");
    std::string problem;
    ASSERT_TRUE(writePalettePng(relativePath, picture, problem)) << problem;
}

// Compares all VESTARO_PALETTE_SIZE entries, including those past paletteSize, so unused entries
// must also equal the expected array's.
bool samePalette(const PaletteColor* actual, const std::array<PaletteColor, VESTARO_PALETTE_SIZE>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PaletteColor& a = actual[i];
        const PaletteColor& e = expected[i];
        if (a.red != e.red || a.green != e.green || a.blue != e.blue || a.alpha != e.alpha)
            return false;
    }
    return true;
}

// Battler set 1 holds the given poses, and set 2 holds a single "other" pose. Hero 7 defaults to
// set 1 and sits in party slot 0 with the given override; the cases below treat an override of 0
// as none.
GameData gameWithOneHero(std::vector<PoseEntry> poses, std::int32_t override = 0) {
    GameData game;
    game.battlerSets.push_back(BattlerSetEntry{1, "own", "", std::move(poses)});
    game.battlerSets.push_back(BattlerSetEntry{2, "other", "", {PoseEntry{"other", 0, 0}}});
    game.battlerSetCount = 2;
    game.heroes.push_back(HeroEntry{7, "Ada", 1});
    game.party[0] = PartyEntry{7, override, {}};
    return game;
}

TEST(StandinHost, OffersTheGameAsHostRecords) {
    fake::TempGameFolder folder;
    GameData game;
    game.itemCount = 12;
    game.battlerSetCount = 30;
    game.battlerSets.push_back(
        BattlerSetEntry{4, "set", "main", {PoseEntry{"main", 3, 0}, PoseEntry{"", 1, 0}, PoseEntry{"cape", -2, 9}}});
    game.heroes.push_back(HeroEntry{2, "Bo", 4});
    game.party[1] = PartyEntry{2, 5, Equipment{-1, 2, 3, 4, 5}};
    StandinHost host(game);

    EXPECT_EQ(host.itemCount(), 12);
    EXPECT_EQ(host.battlerSetCount(), 30);
    // Slots 0 and 3 hold no hero, and -1 and 4 lie outside the party; each of these gives null
    // rather than failing.
    EXPECT_EQ(host.partyMember(0), nullptr);
    EXPECT_EQ(host.partyMember(3), nullptr);
    EXPECT_EQ(host.partyMember(-1), nullptr);
    EXPECT_EQ(host.partyMember(4), nullptr);
    const HeroRecord* hero = host.partyMember(1);
    ASSERT_NE(hero, nullptr);
    // The hero id, the equipment and the override all come from the party entry, and the weapon's
    // -1 passes through unchanged.
    EXPECT_EQ(hero->heroId, 2);
    EXPECT_EQ(hero->weapon, -1);
    EXPECT_EQ(hero->shield, 2);
    EXPECT_EQ(hero->armor, 3);
    EXPECT_EQ(hero->helmet, 4);
    EXPECT_EQ(hero->accessory, 5);
    EXPECT_EQ(hero->battlerSetOverride, 5);

    ASSERT_NE(host.heroTemplate(2), nullptr);
    EXPECT_EQ(host.heroTemplate(2)->defaultBattlerSet, 4);
    EXPECT_EQ(host.heroTemplate(3), nullptr);

    // Sets are looked up by id, not by position, so 5 finds nothing even though battlerSetCount is
    // 30.
    EXPECT_EQ(host.battlerSet(5), nullptr);
    const BattlerSet* set = host.battlerSet(4);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->poseCount, 3);
    ASSERT_NE(set->poses[0].sheetName, nullptr);
    EXPECT_EQ(std::string(set->poses[0].sheetName->bytes,
                          static_cast<std::size_t>(set->poses[0].sheetName->length)),
              "main");
    // Rows and kind flags are copied as given, including the negative row.
    EXPECT_EQ(set->poses[0].sheetRow, 3);
    EXPECT_EQ(set->poses[1].sheetName, nullptr);  // no sheet: the string is none
    EXPECT_EQ(set->poses[2].sheetRow, -2);
    EXPECT_EQ(set->poses[2].kindFlag, 9);
}

TEST(StandinHost, PoseImagesStart144By48AllIndexZero) {
    fake::TempGameFolder folder;
    writeSheet("BattleCharSet/own.png", sheet(10));
    StandinHost host(gameWithOneHero({PoseEntry{"own", 0, 0}}));
    const HeroRecord* hero = host.partyMember(0);
    ASSERT_NE(hero, nullptr);
    // Every pose image starts at 144 x 48 with all pixels at index 0, even though the sheet uses
    // other indices.
    for (const PaletteImage* image : hero->poseImages) {
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->width, 144);
        ASSERT_EQ(image->height, 48);
        for (int i = 0; i < 144 * 48; ++i) ASSERT_EQ(image->pixels[i], 0);
    }
    // Each image has a pixel buffer of its own rather than sharing one.
    EXPECT_NE(hero->poseImages[0]->pixels, hero->poseImages[1]->pixels);
}

struct PaletteCase {
    const char* what;
    std::vector<PoseEntry> poses;
    std::int32_t override;
    int expectedSeed;  // -1: the grey ramp
};

// Names the case in test listings.
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.what; }

class PosePalette : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PosePalette, IsTheFirstSheetOfTheEffectiveSetThatDecodes) {
    const PaletteCase& c = GetParam();
    fake::TempGameFolder folder;
    writeSheet("BattleCharSet/first.png", sheet(10));
    writeSheet("BattleCharSet/second.png", sheet(20));
    writeSheet("BattleCharSet/other.png", sheet(30));
    writeSheet("BattleCharSet/both.png", sheet(40));
    writeSheet("BattleCharSet/both.bmp", sheet(41));  // a PNG under another name: never reached
    folder.addFile("BattleCharSet/broken.xyz", "not a picture");
    // This file holds only the eight-byte PNG signature with nothing after it, so decoding it
    // fails.
    folder.addFile("BattleCharSet/cut.png", "\x89PNG\r\n\x1a\n");

    StandinHost host(gameWithOneHero(c.poses, c.override));
    const HeroRecord* hero = host.partyMember(0);
    ASSERT_NE(hero, nullptr);
    // A seed of -1 expects the grey ramp, which is used when no sheet of the effective set
    // decodes.
    const auto expected = c.expectedSeed < 0 ? greyRamp() : sheet(static_cast<std::uint8_t>(c.expectedSeed)).palette;
    for (const PaletteImage* image : hero->poseImages)
        ASSERT_TRUE(samePalette(image->palette, expected)) << c.what;
}

// Traced cases: in "kind and empty name skipped", the first pose has kindFlag 1 and the second has
// no name, so second (seed 20) wins before first appears again. "override's set" uses set 2, whose
// other sheet has seed 30. "override without a set" names set 99, which does not exist, and ends
// at the grey ramp rather than falling back to set 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PosePalette,
    ::testing::Values(
        PaletteCase{"first pose", {{"first", 0, 0}, {"second", 0, 0}}, 0, 10},
        PaletteCase{"kind and empty name skipped",
                    {{"first", 0, 1}, {"", 0, 0}, {"second", 0, 0}, {"first", 0, 0}}, 0, 20},
        PaletteCase{"undecodable sheets skipped",
                    {{"broken", 0, 0}, {"cut", 0, 0}, {"missing", 0, 0}, {"second", 0, 0}}, 0, 20},
        PaletteCase{"png before bmp", {{"both", 0, 0}}, 0, 40},
        PaletteCase{"override's set", {{"first", 0, 0}}, 2, 30},
        PaletteCase{"nothing decodes", {{"broken", 0, 0}, {"missing", 0, 0}}, 0, -1},
        PaletteCase{"no poses", {}, 0, -1},
        PaletteCase{"override without a set", {{"first", 0, 0}}, 99, -1}),
    [](const ::testing::TestParamInfo<PaletteCase>& param) {
        std::string name;
        // Keeps letters and digits only, so "override's set" becomes overridesset, a name
        // GoogleTest accepts.
        for (const char* c = param.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
        return name;
    });

TEST(StandinHost, LoadsAPictureByItsHostPath) {
    fake::TempGameFolder folder;
    const Picture picture = sheet(50, 2);
    writeSheet("BattleCharSet/hero.png", picture);
    StandinHost host(GameData{});
    const VestaroHostTable& table = host.table();

    PaletteImage* image = table.createImage(table.context);
    ASSERT_NE(image, nullptr);
    // A created image counts as live until destroyImage, so the count shows the host tracks it.
    EXPECT_EQ(host.liveImageCount(), 1u);
    // 22 is the length of BattleCharSet\hero.png, which has one backslash; the host is given the
    // separator in this form.
    HostString* path = table.makeString(table.context, "BattleCharSet\\hero.png", 22);
    table.loadPicture(table.context, image, path, 1);
    table.releaseString(table.context, path);

    ASSERT_EQ(image->width, 144);
    // Two pose rows of 48 make the 96-row picture.
    ASSERT_EQ(image->height, 96);
    EXPECT_EQ(0, std::memcmp(image->pixels, picture.indices.data(), picture.indices.size()));
    EXPECT_TRUE(samePalette(image->palette, picture.palette));
    table.destroyImage(table.context, image);
    // Destroying null is accepted and changes nothing, so the live count returns to 0 after the
    // one real image.
    table.destroyImage(table.context, nullptr);
    EXPECT_EQ(host.liveImageCount(), 0u);
}

// The host keeps destroyed images and their pixel room for the next ones; none of what they held
// may show.
TEST(StandinHost, ImagesMadeAndLoadedAgainShowNothingOfWhatTheyHeldBefore) {
    fake::TempGameFolder folder;
    const Picture large = [] {
        Picture picture = sheet(60, 3);
        picture.paletteSize = 16;
        for (std::size_t i = 8; i < 16; ++i) picture.palette[i] = PaletteColor{1, 2, 3, 4};
        return picture;
    }();
    const Picture small = sheet(70, 1);  // 8 entries: entries 8..15 are black and opaque again
    writeSheet("BattleCharSet/large.png", large);
    writeSheet("BattleCharSet/small.png", small);
    StandinHost host(GameData{});
    const VestaroHostTable& table = host.table();
    const auto load = [&](PaletteImage* image, const std::string& name) {
        HostString* path = table.makeString(table.context, name.data(),
                                            static_cast<std::int32_t>(name.size()));
        table.loadPicture(table.context, image, path, 1);
        table.releaseString(table.context, path);
    };

    // Each round's new image must be empty: no size, no pixels, loadSetting 0, and a palette equal
    // to a default-constructed one, whatever an earlier destroyed image held.
    for (int round = 0; round < 3; ++round) {
        PaletteImage* image = table.createImage(table.context);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 0) << "round " << round;
        EXPECT_EQ(image->height, 0) << "round " << round;
        EXPECT_EQ(image->pixels, nullptr) << "round " << round;
        EXPECT_EQ(image->loadSetting, 0) << "round " << round;
        EXPECT_TRUE(samePalette(image->palette, {})) << "round " << round;

        // Large is loaded before small in the same image. The small load must replace all 16
        // entries the large one set, and its three rows must give way to one.
        const std::pair<std::string, const Picture*> loads[] = {{"BattleCharSet\\large.png", &large},
                                                                {"BattleCharSet\\small.png", &small}};
        for (const auto& [name, picture] : loads) {
            load(image, name);
            ASSERT_EQ(image->width, picture->width) << name;
            ASSERT_EQ(image->height, picture->height) << name;
            EXPECT_EQ(0, std::memcmp(image->pixels, picture->indices.data(), picture->indices.size()))
                << name;
            EXPECT_TRUE(samePalette(image->palette, picture->palette)) << name;
        }
        // Set just before destroying, so the next round's check for 0 shows that it was reset.
        image->loadSetting = 1;
        table.destroyImage(table.context, image);
    }
    EXPECT_EQ(host.liveImageCount(), 0u);
}

TEST(StandinHost, APictureThatDoesNotDecodeLeavesTheImageEmptyWithAWarning) {
    fake::TempGameFolder folder;
    writeSheet("BattleCharSet/good.png", sheet(50));
    folder.addFile("BattleCharSet/bad.xyz", "xyz");
    StandinHost host(GameData{});
    const VestaroHostTable& table = host.table();
    PaletteImage* image = table.createImage(table.context);

    for (const std::string name : {"BattleCharSet\\bad.xyz", "BattleCharSet\\absent.png"}) {
        // Loading the good sheet first gives the image content, so the failed load below must
        // visibly clear it.
        HostString* good = table.makeString(table.context, "BattleCharSet\\good.png", 22);
        table.loadPicture(table.context, image, good, 1);
        table.releaseString(table.context, good);
        ASSERT_EQ(image->width, 144);

        HostString* path = table.makeString(table.context, name.data(), static_cast<std::int32_t>(name.size()));
        ::testing::internal::CaptureStderr();
        table.loadPicture(table.context, image, path, 1);
        const std::string warning = ::testing::internal::GetCapturedStderr();
        table.releaseString(table.context, path);

        EXPECT_EQ(image->width, 0) << name;
        EXPECT_EQ(image->height, 0) << name;
        std::string shown = name;
        // The warning shows the path with a forward slash, so the expected text swaps the single
        // backslash.
        shown.replace(shown.find('\\'), 1, "/");
        EXPECT_THAT(warning, HasSubstr("warning: ")) << name;
        EXPECT_THAT(warning, HasSubstr(shown)) << name;
        // "0 x 0" is the emptied size, which the warning reports.
        EXPECT_THAT(warning, HasSubstr("0 x 0")) << name;
    }
    table.destroyImage(table.context, image);
}

TEST(StandinHost, StringsAreCopiesUntilReleased) {
    fake::TempGameFolder folder;
    StandinHost host(GameData{});
    const VestaroHostTable& table = host.table();
    char bytes[] = {'a', '\0', 'b'};
    HostString* string = table.makeString(table.context, bytes, 3);
    ASSERT_NE(string, nullptr);
    // Changing the source after makeString leaves the string unchanged. The embedded NUL is kept,
    // because the given length is used, not a terminator.
    bytes[0] = 'z';
    ASSERT_EQ(string->length, 3);
    EXPECT_EQ(std::string(string->bytes, 3), std::string("a\0b", 3));
    // A negative length yields no string, and it is not counted as live.
    EXPECT_EQ(table.makeString(table.context, "x", -1), nullptr);
    EXPECT_EQ(host.liveStringCount(), 1u);
    table.releaseString(table.context, string);
    // Releasing null is accepted and leaves the count unchanged.
    table.releaseString(table.context, nullptr);
    EXPECT_EQ(host.liveStringCount(), 0u);
}

TEST(StandinHost, FillsTheTableForThisHost) {
    fake::TempGameFolder folder;
    GameData game = gameWithOneHero({});
    game.itemCount = 3;
    StandinHost host(game);
    const VestaroHostTable& table = host.table();
    EXPECT_EQ(table.version, VESTARO_HOST_API_VERSION);
    EXPECT_EQ(table.structSize, sizeof(VestaroHostTable));
    // context is the host itself, and each table entry gives the same pointers and counts as the
    // host method of the same name.
    EXPECT_EQ(table.context, &host);
    EXPECT_EQ(table.partyMember(table.context, 0), host.partyMember(0));
    EXPECT_EQ(table.heroTemplate(table.context, 7), host.heroTemplate(7));
    EXPECT_EQ(table.battlerSet(table.context, 2), host.battlerSet(2));
    EXPECT_EQ(table.battlerSetCount(table.context), 2);
    EXPECT_EQ(table.itemCount(table.context), 3);
}

TEST(HostTableExport, IsFoundInTheProcessUnderTheBindingName) {
    fake::TempGameFolder folder;
    StandinHost host(GameData{});
    // After publishing, the exported vestaroHostTable holds the host's context and entries, and
    // dlsym finds it by VESTARO_HOST_TABLE_SYMBOL in the process's global scope.
    publishHostTable(host.table());
    const auto* found =
        static_cast<const VestaroHostTable*>(dlsym(RTLD_DEFAULT, VESTARO_HOST_TABLE_SYMBOL));
    ASSERT_EQ(found, &vestaroHostTable);
    EXPECT_EQ(found->context, &host);
    EXPECT_EQ(found->partyMember, host.table().partyMember);
    // The exported table stays at the same address after withdrawal, with version 0 and no
    // context.
    withdrawHostTable();
    EXPECT_EQ(found->version, 0u);
    EXPECT_EQ(found->context, nullptr);
}

TEST(PluginModule, ErrorsNameTheFileAndTheMissingExport) {
    try {
        // The constructor throws PluginModuleError. The check stops at the opening parenthesis
        // because the loader's own reason follows and varies.
        PluginModule module("/nonexistent/vestaro.so");
        FAIL() << "loaded";
    } catch (const PluginModuleError& error) {
        EXPECT_THAT(error.what(), HasSubstr("/nonexistent/vestaro.so: the module cannot be loaded ("));
    }
    try {
        PluginModule module("libm.so.6");  // a real library, without the plug-in's exports
        FAIL() << "loaded";
    } catch (const PluginModuleError& error) {
        // libm.so.6 does load, so the error names the export it lacks, linkVersion.
        EXPECT_THAT(error.what(), HasSubstr("libm.so.6: the module has no export \"linkVersion\" ("));
    }
}

}  // namespace
}  // namespace vestaro::standin
