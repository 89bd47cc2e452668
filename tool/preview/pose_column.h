// One battler set painted alone, by the plug-in's own stamp, onto empty poses: the wardrobe's
// pictures. A wardrobe cell stacks the body's picture and one layer's picture in the order the
// plug-in paints them, so each picture is painted and written once however many cells show it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "compose/pose_stamp.h"
#include "picture.h"
#include "picture_store.h"
#include "vestaro/host_binding.h"

namespace vestaro::tool {

// The poses one under another: pose p fills rows p * poseRowHeight to (p + 1) * poseRowHeight - 1
// of a picture one pose wide.
inline constexpr std::int32_t poseColumnWidth = poseRowWidth;
inline constexpr std::int32_t poseColumnHeight = posesPerBattlerSet * poseRowHeight;
inline constexpr std::size_t posePixels = std::size_t{poseRowWidth} * poseRowHeight;

// The palette indices a battler set paints onto empty poses; index 0 is where it paints nothing.
using PoseColumn = std::vector<std::uint8_t>;

// Paints battler sets as the plug-in's pass paints a layer, through the bound host; the sheets come
// from one cache for the painter's life, which keeps as many loaded as the run's picture store keeps
// decoded: a page of many cells asks for the sheets in any order, and a sheet let go would be
// copied from the store again at each cell. Runs in the game folder while the host is bound.
class PoseColumnPainter {
public:
    PoseColumnPainter();
    PoseColumnPainter(const PoseColumnPainter&) = delete;
    PoseColumnPainter& operator=(const PoseColumnPainter&) = delete;

    // Valid until the next paint: the painter paints into one column again and again.
    const PoseColumn& paint(std::int32_t battlerSetId);

private:
    SheetCache sheets_{standin::PictureStore::defaultBudgetBytes};
    // The hero the stamp paints into: its pose images lie one after another in `pixels_`, so the
    // images are the column.
    PoseColumn pixels_;
    std::array<PaletteColor, VESTARO_PALETTE_SIZE> palette_{};
    std::array<PaletteImage, posesPerBattlerSet> images_{};
    HeroRecord hero_{};
};

// What a layer shows of itself and of the body it is painted with, pose by pose.
struct LayerSight {
    std::vector<int> unseen;  // poses where the body paints and the layer shows no pixel
    std::vector<int> hides;   // poses where the layer, over the body, covers every pixel it paints
    bool seen = false;        // the layer shows a pixel in some pose
};

// `over`: the layer is painted after the body, so its pixels cover the body's.
LayerSight sightOf(const PoseColumn& body, const PoseColumn& layer, bool over);

// The column as a picture in a palette, index 0 transparent: into `picture`, whose room is used
// again from one picture to the next.
void toColumnPicture(const PoseColumn& column, const standin::Palette& palette, standin::Picture& picture);

}  // namespace vestaro::tool
