// The built module as a host sees it: this program exports a host table, loads the module file,
// reads its version word, calls its callbacks by their plain names, and looks at the pixels.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "plugin_module.h"
#include "temp_game_folder.h"
#include "vestaro/host_binding.h"

// The module finds the host's table in the process under this name when it is loaded.
extern "C" {
VestaroHostTable vestaroHostTable;
}

namespace {

using vestaro::fake::FakeHost;
using vestaro::fake::Picture;
using vestaro::fake::TempGameFolder;
using vestaro::standin::PluginModule;

constexpr std::uint8_t stale = 0xEE;

Picture picture(std::int32_t width, std::int32_t height, std::uint8_t (*pixel)(int, int)) {
    Picture result = vestaro::fake::filledPicture(width, height, 0);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            result.pixels[static_cast<std::size_t>(y * width + x)] = pixel(x, y);
    return result;
}

std::uint8_t at(const PaletteImage& image, std::int32_t x, std::int32_t y) {
    return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x)];
}

TEST(ModuleLoader, ExportsTheVersionWordAndTheCallbacksByTheirPlainNames) {
    FakeHost host;
    vestaroHostTable = host.table();
    // Loading resolves the four exports and refuses a module without any of them.
    PluginModule module(VESTARO_MODULE_PATH);
    EXPECT_EQ(module.linkVersion(), 3);
    const auto* version = static_cast<const std::int32_t*>(module.exportedAddress("linkVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(*version, 3);
    EXPECT_EQ(module.exportedAddress("applyWardrobe"), nullptr);
    EXPECT_TRUE(module.unload());
}

// A party of two in a game folder with one rule file and three sheets. Hero 1 wears sword 3 and
// no accessory; hero 2 wears nothing. Rules: cape (set 3) under the own set for accessory 0, sword
// (set 2) over it for weapon 3. Body (set 1) covers x < 100, the cape everything, the sword x < 10
// of its second strip (its first strip is all 99, and must not show).
TEST(ModuleLoader, PaintsThePartyOnEachBattleEntryAndOnTheCommand) {
    TempGameFolder folder;
    folder.addFile("OndrelPlugins/Vestaro.csv",
                   "name,items,slot,note,set,layer,note,heroes\n"
                   "sword,3,WEAPON,,2,1,,1\n"
                   "cape,0;4,ACCESSORY,,3,-1,,1\n");
    vestaro::fake::writeRawPicture("BattleCharSet/Body.png",
                                   picture(144, 48, [](int x, int) -> std::uint8_t { return x < 100 ? 10 : 0; }));
    vestaro::fake::writeRawPicture("BattleCharSet/Sword.bmp", picture(144, 96, [](int x, int y) -> std::uint8_t {
                                       return y < 48 ? 99 : (x < 10 ? 20 : 0);
                                   }));
    vestaro::fake::writeRawPicture("BattleCharSet/Cape.xyz",
                                   picture(144, 48, [](int, int) -> std::uint8_t { return 30; }));

    FakeHost host;
    host.readPicturesFromFiles(true);
    host.setBattlerSetCount(3);
    host.setItemCount(5);
    host.setBattlerSet(1, std::vector<vestaro::fake::Pose>(32, {"Body", 0, 0}));
    host.setBattlerSet(2, std::vector<vestaro::fake::Pose>(32, {"Sword", 1, 0}));
    host.setBattlerSet(3, std::vector<vestaro::fake::Pose>(32, {"Cape", 0, 0}));
    host.setHeroTemplate(1, 1);
    host.setHeroTemplate(2, 1);
    HeroRecord& armed = host.addHero(1);
    armed.weapon = 3;
    HeroRecord& unarmed = host.addHero(2);
    host.setPartyMember(0, &armed);
    host.setPartyMember(1, &unarmed);
    for (HeroRecord* hero : {&armed, &unarmed})
        for (PaletteImage* image : hero->poseImages) vestaro::fake::fillImage(*image, stale);

    vestaroHostTable = host.table();
    PluginModule module(VESTARO_MODULE_PATH);
    const auto onInitFinished = [&module] { module.initFinished(); };
    const auto onFrame = [&module](std::int32_t scene) { module.frame(scene); };
    const auto onComment = [&module](const char* text, const char* command) { return module.comment(text, command); };

    // Every pass loads the body sheet once, for both heroes.
    const auto passes = [&host] { return host.loadCount("BattleCharSet/Body.png"); };

    onInitFinished();
    EXPECT_EQ(passes(), 0);

    const std::int32_t scenes[] = {1, 2, 2, 2, 5, 2, 2};
    const int passesAfter[] = {0, 1, 1, 1, 1, 2, 2};
    for (std::size_t frame = 0; frame < std::size(scenes); ++frame) {
        onFrame(scenes[frame]);
        EXPECT_EQ(passes(), passesAfter[frame]) << "after frame " << frame;
        if (frame == 1) {
            for (std::int32_t p = 0; p < 32; ++p) {
                const PaletteImage& pose = *armed.poseImages[p];
                const PaletteImage& mirrored = *armed.poseImages[p + 32];
                ASSERT_EQ(at(pose, 5, 0), 20) << "pose " << p;
                ASSERT_EQ(at(pose, 50, 47), 10);
                ASSERT_EQ(at(pose, 120, 20), 30);
                ASSERT_EQ(at(mirrored, 138, 0), 20);
                ASSERT_EQ(at(mirrored, 93, 47), 10);
                ASSERT_EQ(at(mirrored, 23, 20), 30);
                ASSERT_EQ(at(*unarmed.poseImages[p], 5, 0), 10);
                ASSERT_EQ(at(*unarmed.poseImages[p], 120, 0), 30);
            }
        }
        if (frame == 4) vestaro::fake::fillImage(*armed.poseImages[0], stale);
    }
    EXPECT_EQ(at(*armed.poseImages[0], 5, 0), 20) << "the second battle entry did not repaint";

    EXPECT_FALSE(onComment("@> Comment: vestaro_update", "vestaro_update"));
    EXPECT_EQ(passes(), 3);
    EXPECT_TRUE(onComment("vestaro_update", "Vestaro_update"));
    EXPECT_TRUE(onComment(nullptr, nullptr));
    onFrame(2);  // still in the same battle
    EXPECT_EQ(passes(), 3);

    EXPECT_EQ(host.liveWorkingImageCount(), 0);
    EXPECT_EQ(host.liveStringCount(), 0);
    EXPECT_EQ(host.misuseCount(), 0);
    EXPECT_TRUE(module.unload());
}

}  // namespace
