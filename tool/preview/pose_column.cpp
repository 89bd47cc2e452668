/*
 * Paints battler sets into a fixed hero whose pose images are windows into one byte column, then
 * compares a body column with a layer column pose by pose. paint clears the column and stamps one
 * set. sightOf reads two columns without painting, and toColumnPicture copies a column out with a
 * palette for writing.
 */
#include "preview/pose_column.h"

#include <algorithm>

namespace vestaro::tool {

// Pose p's image starts p * posePixels bytes into pixels_, and all the images share palette_.
PoseColumnPainter::PoseColumnPainter() : pixels_(posePixels * posesPerBattlerSet) {
    for (std::size_t p = 0; p < images_.size(); ++p) {
        images_[p] = PaletteImage{pixels_.data() + p * posePixels, palette_.data(), poseRowWidth,
                                  poseRowHeight, 0};
        hero_.poseImages[p] = &images_[p];
    }
}

const PoseColumn& PoseColumnPainter::paint(std::int32_t battlerSetId) {
    // Clearing first leaves index 0 wherever the new set paints nothing, so no earlier set shows
    // through.
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    stampBattlerSet(battlerSetId, hero_, sheets_);
    return pixels_;
}

LayerSight sightOf(const PoseColumn& body, const PoseColumn& layer, bool over) {
    // Branch-free byte arithmetic, so that the compiler may take many pixels at a time: a cell's
    // two columns are 442 KB together, and a page may hold hundreds of cells.
    const std::uint8_t overMask = over ? 1 : 0;
    LayerSight sight;
    for (int p = 0; p < posesPerBattlerSet; ++p) {
        const std::uint8_t* b = body.data() + static_cast<std::size_t>(p) * posePixels;
        const std::uint8_t* l = layer.data() + static_cast<std::size_t>(p) * posePixels;
        std::uint8_t bodyPaints = 0;
        std::uint8_t layerShows = 0;
        std::uint8_t bodyShows = 0;
        for (std::size_t i = 0; i < posePixels; ++i) {
            const std::uint8_t bodyPixel = b[i] != 0;
            const std::uint8_t layerPixel = l[i] != 0;
            bodyPaints |= bodyPixel;
            // A layer pixel shows when the layer is painted over the body or the body has nothing
            // there. A body pixel shows unless an over layer paints the same spot. Example: with
            // over false and both painted, the layer pixel is hidden and the body's shows.
            layerShows |= layerPixel & (overMask | (bodyPixel ^ 1));
            bodyShows |= bodyPixel & ((overMask & layerPixel) ^ 1);
        }
        sight.seen = sight.seen || layerShows != 0;
        if (bodyPaints != 0 && layerShows == 0) sight.unseen.push_back(p);
        if (bodyPaints != 0 && bodyShows == 0) sight.hides.push_back(p);
    }
    return sight;
}

void toColumnPicture(const PoseColumn& column, const standin::Palette& palette, standin::Picture& picture) {
    picture.width = poseColumnWidth;
    picture.height = poseColumnHeight;
    picture.indices.assign(column.begin(), column.end());
    picture.palette = palette;
    picture.paletteSize = VESTARO_PALETTE_SIZE;
    // Index 0 is what the host leaves transparent.
    picture.palette[0].alpha = 0;
}

}  // namespace vestaro::tool
