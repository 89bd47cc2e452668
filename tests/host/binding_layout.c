/* Built as C99 with -Wall -Wextra -Wpedantic: the binding header must compile as plain C. */
#include "binding_layout.h"

#include "vestaro/host_binding.h"

/* The sizes and offsets are measured by the C compiler in this file. The C++ test measures the
   same records itself and compares the two. The two constants are copied from their macros, so the
   C++ side also checks the values the header gives under C. offsetof comes from stddef.h, which
   binding_layout.h includes. */
BindingLayout bindingLayoutInC(void) {
    BindingLayout layout;
    layout.hostStringSize = sizeof(HostString);
    layout.paletteImageSize = sizeof(PaletteImage);
    layout.paletteImageHeightOffset = offsetof(PaletteImage, height);
    layout.paletteImageLoadSettingOffset = offsetof(PaletteImage, loadSetting);
    layout.poseDefSize = sizeof(PoseDef);
    layout.poseDefKindFlagOffset = offsetof(PoseDef, kindFlag);
    layout.battlerSetSize = sizeof(BattlerSet);
    layout.heroRecordSize = sizeof(HeroRecord);
    layout.heroRecordAccessoryOffset = offsetof(HeroRecord, accessory);
    layout.heroRecordOverrideOffset = offsetof(HeroRecord, battlerSetOverride);
    layout.heroRecordPoseImagesOffset = offsetof(HeroRecord, poseImages);
    layout.hostTableSize = sizeof(VestaroHostTable);
    layout.hostTableReleaseStringOffset = offsetof(VestaroHostTable, releaseString);
    layout.linkVersion = VESTARO_LINK_VERSION;
    layout.poseImageCount = VESTARO_POSE_IMAGE_COUNT;
    return layout;
}
