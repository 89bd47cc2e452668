/*
 * Copies a hero's pose images into one zeroed picture, cell by cell, repeating each source pixel
 * scale times across and down.
 */
#include "preview/pose_grid.h"

#include <algorithm>
#include <cstddef>

namespace vestaro::tool {

standin::Picture poseGrid(const HeroRecord& hero, std::int32_t scale) {
    standin::Picture picture;
    picture.width = gridColumns * cellWidth * scale;
    picture.height = gridRows * cellHeight * scale;
    picture.indices.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), 0);
    picture.paletteSize = VESTARO_PALETTE_SIZE;
    // The palette comes from pose image 0 alone; without it, the entries stay as Picture gives
    // them.
    if (const PaletteImage* first = hero.poseImages[0]; first != nullptr && first->palette != nullptr)
        std::copy_n(first->palette, VESTARO_PALETTE_SIZE, picture.palette.begin());
    // Index 0 is what the host leaves transparent; a picture that paints it shows cells as solid
    // blocks of whatever colour the palette gives it.
    picture.palette[0].alpha = 0;

    for (std::int32_t k = 0; k < VESTARO_POSE_IMAGE_COUNT; ++k) {
        const PaletteImage* image = hero.poseImages[k];
        if (image == nullptr || image->pixels == nullptr) continue;
        const std::int32_t left = (k % gridColumns) * cellWidth;
        const std::int32_t top = (k / gridColumns) * cellHeight;
        // An image larger than a cell is clipped to the cell, and a smaller one leaves index 0 in
        // the rest of the cell.
        const std::int32_t width = std::min(image->width, cellWidth);
        const std::int32_t height = std::min(image->height, cellHeight);
        // Example at scale 2: target row y reads source row y / 2 and column x reads source x / 2,
        // so each pixel becomes a 2 x 2 block. Pose 10 lands at column 2, row 1.
        for (std::int32_t y = 0; y < height * scale; ++y) {
            const std::uint8_t* source =
                image->pixels + static_cast<std::ptrdiff_t>(y / scale) * image->width;
            std::uint8_t* target = picture.indices.data() +
                                   static_cast<std::ptrdiff_t>(top * scale + y) * picture.width +
                                   left * scale;
            for (std::int32_t x = 0; x < width * scale; ++x) target[x] = source[x / scale];
        }
    }
    return picture;
}

}  // namespace vestaro::tool
