/* Record sizes and field offsets of the host binding as a C compiler lays them out. */
#ifndef VESTARO_TEST_BINDING_LAYOUT_H
#define VESTARO_TEST_BINDING_LAYOUT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct BindingLayout {
    size_t hostStringSize;
    size_t paletteImageSize;
    size_t paletteImageHeightOffset;
    size_t paletteImageLoadSettingOffset;
    size_t poseDefSize;
    size_t poseDefKindFlagOffset;
    size_t battlerSetSize;
    size_t heroRecordSize;
    size_t heroRecordAccessoryOffset;
    size_t heroRecordOverrideOffset;
    size_t heroRecordPoseImagesOffset;
    size_t hostTableSize;
    size_t hostTableReleaseStringOffset;
    int linkVersion;
    int poseImageCount;
} BindingLayout;

BindingLayout bindingLayoutInC(void);

#ifdef __cplusplus
}
#endif

#endif
