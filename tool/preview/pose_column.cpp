#include "preview/pose_column.h"

#include <algorithm>

namespace vestaro::tool {

PoseColumnPainter::PoseColumnPainter() : pixels_(posePixels * posesPerBattlerSet) {
    for (std::size_t p = 0; p < images_.size(); ++p) {
        images_[p] = PaletteImage{pixels_.data() + p * posePixels, palette_.data(), poseRowWidth,
                                  poseRowHeight, 0};
        hero_.poseImages[p] = &images_[p];
    }
}

PoseColumn PoseColumnPainter::paint(std::int32_t battlerSetId) {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    stampBattlerSet(battlerSetId, hero_, sheets_);
    return pixels_;
}

LayerSight sightOf(const PoseColumn& body, const PoseColumn& layer, bool over) {
    LayerSight sight;
    for (int p = 0; p < posesPerBattlerSet; ++p) {
        const std::size_t start = static_cast<std::size_t>(p) * posePixels;
        bool bodyPaints = false;
        bool layerShows = false;
        bool bodyShows = false;
        for (std::size_t i = start; i < start + posePixels; ++i) {
            const bool bodyPixel = body[i] != 0;
            const bool layerPixel = layer[i] != 0;
            bodyPaints |= bodyPixel;
            layerShows |= layerPixel && (over || !bodyPixel);
            bodyShows |= bodyPixel && !(over && layerPixel);
        }
        sight.seen |= layerShows;
        if (bodyPaints && !layerShows) sight.unseen.push_back(p);
        if (bodyPaints && !bodyShows) sight.hides.push_back(p);
    }
    return sight;
}

standin::Picture columnPicture(const PoseColumn& column, const standin::Palette& palette) {
    standin::Picture picture;
    picture.width = poseColumnWidth;
    picture.height = poseColumnHeight;
    picture.indices = column;
    picture.palette = palette;
    picture.paletteSize = VESTARO_PALETTE_SIZE;
    // Index 0 is what the host leaves transparent.
    picture.palette[0].alpha = 0;
    return picture;
}

}  // namespace vestaro::tool
