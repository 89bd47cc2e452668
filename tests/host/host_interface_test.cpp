// The plug-in's host operations over an in-memory host.
#include "host/host_interface.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "host/bound_host.h"

namespace vestaro {
namespace {

using fake::FakeHost;

// The operations under test take no host argument, so they reach host only through the binding
// that bound holds. host is declared first, so by member order it is built before bound reads its
// table.
class HostInterfaceTest : public ::testing::Test {
protected:
    FakeHost host;
    BoundHost bound{host.table()};
};

// Positions with no member set, here 1 and 3, give nullptr rather than a hero.
TEST_F(HostInterfaceTest, PartyMemberGivesTheHeroAtEachPositionOrNone) {
    HeroRecord& first = host.addHero(1);
    HeroRecord& third = host.addHero(3);
    host.setPartyMember(0, &first);
    host.setPartyMember(2, &third);
    EXPECT_EQ(partyMember(0), &first);
    EXPECT_EQ(partyMember(1), nullptr);
    EXPECT_EQ(partyMember(2), &third);
    EXPECT_EQ(partyMember(3), nullptr);
}

// An override that has been set wins over the template's default. A hero whose id has no template,
// and no override, gives 0.
TEST_F(HostInterfaceTest, EffectiveBattlerSetIsTheOverrideElseTheTemplateDefault) {
    host.setHeroTemplate(5, 12);
    HeroRecord& hero = host.addHero(5);
    EXPECT_EQ(effectiveBattlerSet(hero), 12);
    hero.battlerSetOverride = 30;
    EXPECT_EQ(effectiveBattlerSet(hero), 30);

    HeroRecord& withoutTemplate = host.addHero(99);
    EXPECT_EQ(effectiveBattlerSet(withoutTemplate), 0);
}

// Valid positions run from 0 to 63 inclusive. An index outside that range, or a slot whose image
// was removed, gives nullptr.
TEST_F(HostInterfaceTest, PoseImageGivesEachOf64PositionsAndNothingOutside) {
    HeroRecord& hero = host.addHero(1);
    EXPECT_EQ(poseImage(hero, 0), hero.poseImages[0]);
    EXPECT_EQ(poseImage(hero, 63), hero.poseImages[63]);
    EXPECT_EQ(poseImage(hero, -1), nullptr);
    EXPECT_EQ(poseImage(hero, 64), nullptr);
    host.removeImage(hero, 7);
    EXPECT_EQ(poseImage(hero, 7), nullptr);
}

// The second number of each pose initializer is read back as sheetRow. An index outside 0 to 2
// gives nullptr, as does a null set or an id with no set.
TEST_F(HostInterfaceTest, PoseDefAtGivesPosesInsideTheSetOnly) {
    host.setBattlerSet(4, {{"A", 0, 0}, {"B", 1, 0}, {"C", 2, 0}});
    const BattlerSet* set = findBattlerSet(4);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(poseDefAt(set, -1), nullptr);
    ASSERT_NE(poseDefAt(set, 0), nullptr);
    EXPECT_EQ(poseDefAt(set, 0)->sheetRow, 0);
    ASSERT_NE(poseDefAt(set, 2), nullptr);
    EXPECT_EQ(poseDefAt(set, 2)->sheetRow, 2);
    EXPECT_EQ(poseDefAt(set, 3), nullptr);
    EXPECT_EQ(poseDefAt(nullptr, 0), nullptr);
    EXPECT_EQ(findBattlerSet(5), nullptr);
}

TEST_F(HostInterfaceTest, CountsComeFromTheHostTables) {
    host.setBattlerSetCount(17);
    host.setItemCount(250);
    EXPECT_EQ(battlerSetCount(), 17);
    EXPECT_EQ(itemCount(), 250);
}

// The result is taken from the count, not from a terminator. A count of 0 ignores the data
// pointer, and a zero byte inside the counted range is kept.
TEST_F(HostInterfaceTest, FromHostStringTakesExactlyTheCountedBytes) {
    EXPECT_EQ(fromHostString(nullptr), "");
    const HostString empty{"ignored", 0};
    EXPECT_EQ(fromHostString(&empty), "");
    // Not zero-terminated at its length, and holding a zero byte inside.
    const char bytes[] = {'a', '\0', 'b', 'c', 'd'};
    const HostString counted{bytes, 3};
    EXPECT_EQ(fromHostString(&counted), std::string("a\0b", 3));
}

// Each string made by the host must be handed back once; liveStringCount tracks the ones still
// outstanding. An empty text makes no string at all, which is why madeStringCount stays 0.
TEST_F(HostInterfaceTest, ToHostStringMakesAHostStringThatIsReleasedAgain) {
    EXPECT_EQ(toHostString(""), nullptr);
    EXPECT_EQ(host.madeStringCount(), 0);

    HostString* made = toHostString("BattleCharSet\\Hero.png");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(fromHostString(made), "BattleCharSet\\Hero.png");
    EXPECT_EQ(host.liveStringCount(), 1);
    releaseHostString(made);
    EXPECT_EQ(host.liveStringCount(), 0);
    releaseHostString(nullptr);
    EXPECT_EQ(host.misuseCount(), 0);
}

// destroyImage takes the pointer by reference and sets it to nullptr. The second call therefore
// sees null and reaches no host function.
TEST_F(HostInterfaceTest, DestroyImageHandsTheImageBackAndForgetsIt) {
    PaletteImage* image = createImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(host.liveWorkingImageCount(), 1);
    destroyImage(image);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(host.liveWorkingImageCount(), 0);
    destroyImage(image);  // none: nothing happens
    EXPECT_EQ(host.misuseCount(), 0);
}

// Both tests below use this to check what every operation returns while no table is bound.
void expectNothingReachable() {
    EXPECT_EQ(partyMember(0), nullptr);
    EXPECT_EQ(findBattlerSet(1), nullptr);
    EXPECT_EQ(battlerSetCount(), 0);
    EXPECT_EQ(itemCount(), 0);
    EXPECT_EQ(createImage(), nullptr);
    EXPECT_EQ(toHostString("text"), nullptr);
}

TEST(HostBinding, AnUnboundPlugInFindsNothing) {
    // Binding nullptr is how the plug-in is unbound.
    bindHost(nullptr);
    expectNothingReachable();
    HeroRecord hero{};
    hero.heroId = 1;
    EXPECT_EQ(effectiveBattlerSet(hero), 0);
}

// The table is copied and one field is changed in each copy. The structSize copy is one byte short
// of the full table, which must be refused.
TEST(HostBinding, AWrongVersionOrTooSmallTableIsRefused) {
    FakeHost host;
    host.setBattlerSetCount(5);
    HeroRecord& hero = host.addHero(1);
    host.setPartyMember(0, &hero);

    VestaroHostTable wrongVersion = host.table();
    wrongVersion.version = VESTARO_HOST_API_VERSION + 1;
    EXPECT_FALSE(bindHost(&wrongVersion));
    expectNothingReachable();

    VestaroHostTable tooSmall = host.table();
    tooSmall.structSize = sizeof(VestaroHostTable) - 1;
    EXPECT_FALSE(bindHost(&tooSmall));
    expectNothingReachable();

    EXPECT_TRUE(bindHost(&host.table()));
    EXPECT_EQ(battlerSetCount(), 5);
    // A refused table also unbinds the one bound before it.
    EXPECT_FALSE(bindHost(&wrongVersion));
    expectNothingReachable();
    // No image was ever created on this host. So the createImage calls made while unbound never
    // reached it.
    EXPECT_EQ(host.createdImageCount(), 0);
}

}  // namespace
}  // namespace vestaro
