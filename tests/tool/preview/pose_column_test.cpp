// The wardrobe's pictures: a battler set painted alone onto empty poses, and what a layer shows of
// itself and of the body beneath (or above) it.
#include "preview/pose_column.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "host/bound_host.h"
#include "host/host_path.h"
#include "temp_game_folder.h"

namespace vestaro::tool {
namespace {

using fake::Pose;

std::uint8_t sheetPixel(std::int32_t x, std::int32_t y) { return static_cast<std::uint8_t>(1 + (x + 3 * y) % 250); }

TEST(PoseColumnPainter, PaintsEachPoseOfASetAloneOnEmptyPoses) {
    fake::TempGameFolder folder;
    fake::FakeHost host;
    const BoundHost bound(host.table());
    fake::Picture sheet = fake::filledPicture(poseRowWidth, 2 * poseRowHeight, 0);
    for (std::int32_t y = 0; y < sheet.height; ++y)
        for (std::int32_t x = 0; x < sheet.width; ++x)
            sheet.pixels[static_cast<std::size_t>(y * sheet.width + x)] = sheetPixel(x, y);
    folder.addFile("BattleCharSet/Body.png");
    host.setPicture(nativePath("BattleCharSet\\Body.png"), sheet);
    // Pose 0 takes row 1, pose 1 row 0, pose 2 a sheet that is missing, pose 3 no sheet; the
    // other set paints row 0 in every pose.
    host.setBattlerSet(1, {{"Body", 1, 0}, {"Body", 0, 0}, {"Gone", 0, 0}, {std::nullopt, 0, 0}});
    host.setBattlerSet(2, std::vector<Pose>(posesPerBattlerSet, Pose{"Body", 0, 0}));

    PoseColumnPainter painter;
    const PoseColumn full = painter.paint(2);
    const PoseColumn column = painter.paint(1);

    ASSERT_EQ(column.size(), std::size_t{poseColumnWidth} * poseColumnHeight);
    const auto at = [&](const PoseColumn& c, int pose, std::int32_t x, std::int32_t y) {
        return c[static_cast<std::size_t>((pose * poseRowHeight + y) * poseColumnWidth + x)];
    };
    int wrong = 0;
    for (std::int32_t y = 0; y < poseRowHeight; ++y)
        for (std::int32_t x = 0; x < poseRowWidth; ++x) {
            wrong += at(column, 0, x, y) != sheetPixel(x, poseRowHeight + y);
            wrong += at(column, 1, x, y) != sheetPixel(x, y);
            wrong += at(full, 31, x, y) != sheetPixel(x, y);
        }
    EXPECT_EQ(wrong, 0);
    // What the set does not paint stays empty, whatever the painter painted before.
    for (std::size_t i = 2 * posePixels; i < column.size(); ++i) ASSERT_EQ(column[i], 0) << "pixel " << i;
}

// A column whose poses are empty but for the pixels listed: (pose, pixel index within the pose, value).
PoseColumn columnOf(const std::vector<std::array<int, 3>>& pixels) {
    PoseColumn column(posePixels * posesPerBattlerSet, 0);
    for (const auto& [pose, i, value] : pixels)
        column[static_cast<std::size_t>(pose) * posePixels + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(value);
    return column;
}

struct SightCase {
    const char* what;
    PoseColumn body;
    PoseColumn layer;
    bool over;
    std::vector<int> unseen;
    std::vector<int> hides;
    bool seen;
};

TEST(LayerSight, TellsWhereALayerShowsNothingAndWhereItHidesTheBody) {
    const std::vector<SightCase> cases{
        {"beside the body", columnOf({{0, 0, 1}}), columnOf({{0, 1, 2}}), true, {}, {}, true},
        {"over part of the body", columnOf({{0, 0, 1}, {0, 1, 1}}), columnOf({{0, 1, 2}}), true, {}, {}, true},
        {"over the whole body", columnOf({{0, 0, 1}, {0, 1, 1}}), columnOf({{0, 0, 2}, {0, 1, 2}, {0, 5, 2}}),
         true, {}, {0}, true},
        {"under the whole body: covered", columnOf({{0, 0, 1}, {0, 1, 1}}), columnOf({{0, 0, 2}}), false, {0}, {},
         false},
        {"under, beside the body", columnOf({{0, 0, 1}}), columnOf({{0, 0, 2}, {0, 7, 2}}), false, {}, {}, true},
        {"empty where the body paints", columnOf({{3, 0, 1}, {4, 0, 1}}), columnOf({{3, 9, 2}}), true, {4}, {}, true},
        {"nothing at all", columnOf({{0, 0, 1}, {31, 0, 1}}), columnOf({}), true, {0, 31}, {}, false},
        {"a pose the body leaves empty", columnOf({}), columnOf({{2, 0, 2}}), true, {}, {}, true},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LayerSight sight = sightOf(c.body, c.layer, c.over);
        EXPECT_EQ(sight.unseen, c.unseen);
        EXPECT_EQ(sight.hides, c.hides);
        EXPECT_EQ(sight.seen, c.seen);
    }
}

}  // namespace
}  // namespace vestaro::tool
