// The wardrobe pass over the whole party: clearing, layering in rule order, and mirroring.
#include "compose/wardrobe_pass.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "host/bound_host.h"
#include "host/host_path.h"
#include "host/palette_image.h"
#include "rules/rule_store.h"
#include "slot_codes.h"
#include "temp_game_folder.h"

namespace vestaro {
namespace {

using fake::Pose;

using test_slots::armor;
using test_slots::helmet;
using test_slots::weapon;
constexpr std::uint8_t stale = 0xEE;  // what pose images hold before a pass

// A one-strip sheet whose pixels are `value` where `covers` says so and 0 elsewhere.
template <typename Covers>
fake::Picture layerSheet(std::uint8_t value, Covers covers) {
    fake::Picture picture = fake::filledPicture(144, 48, 0);
    for (std::int32_t y = 0; y < 48; ++y)
        for (std::int32_t x = 0; x < 144; ++x)
            if (covers(x, y)) picture.pixels[static_cast<std::size_t>(y * 144 + x)] = value;
    return picture;
}

class WardrobePassTest : public ::testing::Test {
protected:
    fake::TempGameFolder folder;
    fake::FakeHost host;
    BoundHost bound{host.table()};

    void SetUp() override { ruleStore().clear(); }
    void TearDown() override {
        ruleStore().clear();
        EXPECT_EQ(host.liveWorkingImageCount(), 0);
        EXPECT_EQ(host.liveStringCount(), 0);
        EXPECT_EQ(host.misuseCount(), 0);
    }

    // Battler set `id` whose 32 poses are all the one strip of sheet "Set<id>".
    void addBattlerSet(std::int32_t id, const fake::Picture& sheet) {
        const std::string name = "Set" + std::to_string(id);
        folder.addFile("BattleCharSet/" + name + ".png");
        host.setPicture(nativePath("BattleCharSet\\" + name + ".png"), sheet);
        host.setBattlerSet(id, std::vector<Pose>(32, Pose{name}));
    }

    HeroRecord& addStaleHero(std::int32_t heroId, std::int32_t battlerSet) {
        host.setHeroTemplate(heroId, battlerSet);
        HeroRecord& hero = host.addHero(heroId);
        for (PaletteImage* image : hero.poseImages) fake::fillImage(*image, stale);
        return hero;
    }
};

// The worked example: R1 (layer -1) under the own set 7, R2 (layer 0) over it, R3 not matching.
TEST_F(WardrobePassTest, StacksTheLayersInRuleOrderAndMirrorsTheResult) {
    // Set 40 covers all but the last column, 7 the left half, 41 the top half, 42 everything.
    addBattlerSet(40, layerSheet(40, [](int x, int) { return x < 143; }));
    addBattlerSet(7, layerSheet(7, [](int x, int) { return x < 72; }));
    addBattlerSet(41, layerSheet(41, [](int, int y) { return y < 24; }));
    addBattlerSet(42, layerSheet(42, [](int, int) { return true; }));
    ruleStore().insert({-1, armor, 40, {7}, {30}});
    ruleStore().insert({0, weapon, 41, {7, 8}, {12, 13}});
    ruleStore().insert({3, helmet, 42, {7}, {5}});

    HeroRecord& hero = addStaleHero(1, 7);
    hero.weapon = 12;
    hero.armor = 30;
    hero.helmet = 0;
    host.setPartyMember(0, &hero);

    applyWardrobe();

    const auto expectedAt = [](std::int32_t x, std::int32_t y) -> std::uint8_t {
        if (y < 24) return 41;
        if (x < 72) return 7;
        return x < 143 ? 40 : 0;  // the last column: cleared, and no layer paints it
    };
    for (std::int32_t p = 0; p < 32; ++p)
        for (std::int32_t y = 0; y < 48; ++y)
            for (std::int32_t x = 0; x < 144; ++x) {
                ASSERT_EQ(*pixelAt(*hero.poseImages[p], x, y), expectedAt(x, y))
                    << "pose " << p << " at " << x << ", " << y;
                ASSERT_EQ(*pixelAt(*hero.poseImages[p + 32], 143 - x, y), expectedAt(x, y))
                    << "mirrored pose " << p << " at " << x << ", " << y;
            }
    EXPECT_EQ(host.createdImageCount(), 3);  // 40, 7, 41: one working image per sheet
}

// Two heroes whose battler sets alternate pose by pose between one pair of sheets, and a layer
// that names them again: each sheet is loaded once in the pass and every working image goes back.
TEST_F(WardrobePassTest, EachSheetIsLoadedOnceInAPass) {
    for (const std::string name : {"Even", "Odd"}) {
        folder.addFile("BattleCharSet/" + name + ".png");
        host.setPicture(nativePath("BattleCharSet\\" + name + ".png"),
                        layerSheet(name == "Even" ? 2 : 3, [](int, int) { return true; }));
    }
    std::vector<Pose> alternating;
    for (std::int32_t p = 0; p < 32; ++p) alternating.push_back({p % 2 == 0 ? "Even" : "Odd"});
    host.setBattlerSet(1, alternating);
    host.setBattlerSet(2, alternating);
    ruleStore().insert({1, armor, 2, {1}, {30}});
    HeroRecord& first = addStaleHero(1, 1);
    first.armor = 30;
    HeroRecord& second = addStaleHero(2, 2);
    host.setPartyMember(0, &first);
    host.setPartyMember(1, &second);

    applyWardrobe();

    std::vector<std::string> loaded;
    for (const fake::Load& load : host.loads()) loaded.push_back(load.path);
    EXPECT_EQ(loaded, (std::vector<std::string>{nativePath("BattleCharSet\\Even.png"),
                                                nativePath("BattleCharSet\\Odd.png")}));
    for (std::int32_t p = 0; p < 32; ++p) {
        EXPECT_EQ(*pixelAt(*first.poseImages[p], 0, 0), p % 2 == 0 ? 2 : 3) << "pose " << p;
        EXPECT_EQ(*pixelAt(*second.poseImages[p + 32], 143, 47), p % 2 == 0 ? 2 : 3) << "pose " << p;
    }
}

TEST_F(WardrobePassTest, RepaintsOnlyTheOccupiedPartyPositions) {
    addBattlerSet(1, layerSheet(11, [](int x, int) { return x < 10; }));
    addBattlerSet(2, layerSheet(22, [](int x, int) { return x < 20; }));
    HeroRecord& first = addStaleHero(1, 1);
    HeroRecord& third = addStaleHero(2, 2);
    HeroRecord& benched = addStaleHero(3, 1);
    host.setPartyMember(0, &first);
    host.setPartyMember(2, &third);

    applyWardrobe();

    EXPECT_EQ(*pixelAt(*first.poseImages[0], 9, 0), 11);
    EXPECT_EQ(*pixelAt(*first.poseImages[0], 10, 0), 0);
    EXPECT_EQ(*pixelAt(*first.poseImages[32], 134, 0), 11);
    EXPECT_EQ(*pixelAt(*third.poseImages[31], 19, 47), 22);
    EXPECT_EQ(*pixelAt(*third.poseImages[63], 124, 47), 22);
    EXPECT_EQ(*pixelAt(*third.poseImages[63], 123, 47), 0);
    for (PaletteImage* image : benched.poseImages)
        EXPECT_EQ(fake::pixelsOf(*image), std::vector<std::uint8_t>(144 * 48, stale));
}

TEST_F(WardrobePassTest, AHeroWithoutAPoseImageIsPaintedEverywhereElse) {
    addBattlerSet(1, layerSheet(11, [](int, int) { return true; }));
    HeroRecord& hero = addStaleHero(1, 1);
    host.removeImage(hero, 4);
    host.setPartyMember(0, &hero);

    applyWardrobe();

    EXPECT_EQ(*pixelAt(*hero.poseImages[3], 0, 0), 11);
    EXPECT_EQ(*pixelAt(*hero.poseImages[5], 0, 0), 11);
    EXPECT_EQ(*pixelAt(*hero.poseImages[36], 0, 0), stale);  // its pair has no pose to mirror
}

}  // namespace
}  // namespace vestaro
