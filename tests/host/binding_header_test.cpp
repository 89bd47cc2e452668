// The binding header compiles as C and as C++, and both languages lay the records out alike: a
// host written in C and the plug-in built as C++ read the same bytes.
#include <cstddef>

#include <gtest/gtest.h>

#include "binding_layout.h"
#include "vestaro/host_binding.h"

namespace {

TEST(BindingHeader, CAndCppAgreeOnEveryRecordLayout) {
    const BindingLayout c = bindingLayoutInC();
    EXPECT_EQ(c.hostStringSize, sizeof(HostString));
    EXPECT_EQ(c.paletteImageSize, sizeof(PaletteImage));
    EXPECT_EQ(c.paletteImageHeightOffset, offsetof(PaletteImage, height));
    EXPECT_EQ(c.paletteImageLoadSettingOffset, offsetof(PaletteImage, loadSetting));
    EXPECT_EQ(c.poseDefSize, sizeof(PoseDef));
    EXPECT_EQ(c.poseDefKindFlagOffset, offsetof(PoseDef, kindFlag));
    EXPECT_EQ(c.battlerSetSize, sizeof(BattlerSet));
    EXPECT_EQ(c.heroRecordSize, sizeof(HeroRecord));
    EXPECT_EQ(c.heroRecordAccessoryOffset, offsetof(HeroRecord, accessory));
    EXPECT_EQ(c.heroRecordOverrideOffset, offsetof(HeroRecord, battlerSetOverride));
    EXPECT_EQ(c.heroRecordPoseImagesOffset, offsetof(HeroRecord, poseImages));
    EXPECT_EQ(c.hostTableSize, sizeof(VestaroHostTable));
    EXPECT_EQ(c.hostTableReleaseStringOffset, offsetof(VestaroHostTable, releaseString));
}

TEST(BindingHeader, CarriesTheInterfaceConstants) {
    const BindingLayout c = bindingLayoutInC();
    EXPECT_EQ(c.linkVersion, 3);
    EXPECT_EQ(VESTARO_LINK_VERSION, 3);
    EXPECT_EQ(c.poseImageCount, 64);
}

}  // namespace
