// Masked copy: blit of one pose strip with mask 0, against memcpy of the same rows.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "benchmarks.h"
#include "compose/pose_stamp.h"
#include "host/palette_image.h"
#include "owned_image.h"

namespace vestaro::bench {
namespace {

constexpr const char* blitName = "masked_copy/blit";
constexpr const char* memcpyName = "masked_copy/memcpy";
// Bytes in one pose strip. Both benchmarks credit this amount per iteration, so they report
// throughput over the same work.
constexpr std::int64_t stripBytes = std::int64_t{poseRowWidth} * poseRowHeight;

// The Knight's body sheet: real figures, transparent around them.
const demo::DemoSheet& knightSheet(const BenchGame& game) {
    for (const demo::DemoSheet& sheet : game.sheets())
        if (sheet.name == "Body_Knight") return sheet;
    throw std::runtime_error("the demo art has no sheet Body_Knight");
}

// Gives the percentage of non-zero indices, rounded down by integer division: 3,000 of 6,912 gives
// 43%.
std::string opaqueShare(const standin::Picture& picture) {
    const auto opaque = std::count_if(picture.indices.begin(), picture.indices.end(),
                                      [](std::uint8_t index) { return index != 0; });
    return std::to_string(opaque * 100 / static_cast<std::int64_t>(picture.indices.size())) +
           "% of the sheet's pixels are not index 0";
}

// Both benchmarks copy the sheet's strips in turn, one per iteration, into one pose image.
void maskedCopy(benchmark::State& state, const standin::Picture& picture) {
    const OwnedImage sheet(picture.width, picture.height, picture.indices);
    OwnedImage pose(poseRowWidth, poseRowHeight);
    // Only whole strips count, so a sheet three and a half strips tall cycles through 3;
    // registerMaskedCopy ensures there is at least one.
    const std::int32_t strips = picture.height / poseRowHeight;
    std::int32_t strip = 0;
    for (auto _ : state) {
        blit(pose.image(), 0, 0, sheet.image(), 0, strip * poseRowHeight, poseRowWidth,
             poseRowHeight, sheetMaskColor);
        // DoNotOptimize and ClobberMemory keep the compiler from dropping the copy, whose result
        // is never read.
        benchmark::DoNotOptimize(pose.image().pixels);
        benchmark::ClobberMemory();
        // Wraps to strip 0 after the last, so with 3 strips the source runs 0, 1, 2, 0, ...
        strip = strip + 1 == strips ? 0 : strip + 1;
    }
    state.SetBytesProcessed(state.iterations() * stripBytes);
    // The label records the sheet's opaque share alongside the result.
    state.SetLabel(opaqueShare(picture));
}

void plainCopy(benchmark::State& state, const standin::Picture& picture) {
    const OwnedImage sheet(picture.width, picture.height, picture.indices);
    OwnedImage pose(poseRowWidth, poseRowHeight);
    const std::int32_t strips = picture.height / poseRowHeight;
    std::int32_t strip = 0;
    for (auto _ : state) {
        // Row by row, each row addressed with its own image's width, as blit does.
        for (std::int32_t r = 0; r < poseRowHeight; ++r)
            std::memcpy(pixelAt(pose.image(), 0, r),
                        pixelAt(sheet.image(), 0, strip * poseRowHeight + r), poseRowWidth);
        benchmark::DoNotOptimize(pose.image().pixels);
        benchmark::ClobberMemory();
        strip = strip + 1 == strips ? 0 : strip + 1;
    }
    state.SetBytesProcessed(state.iterations() * stripBytes);
}

}  // namespace

void registerMaskedCopy(Summary& summary, const BenchGame& game) {
    const standin::Picture& picture = knightSheet(game).picture;
    // Both copies read poseRowWidth bytes per row starting at x 0, so the sheet must be exactly
    // that wide and hold at least one strip.
    if (picture.width != poseRowWidth || picture.height < poseRowHeight)
        throw std::runtime_error("the Knight's sheet is not a column of 144 x 48 strips");
    // The lambdas hold a reference into game's sheets, so game must outlive the benchmark runs.
    benchmark::RegisterBenchmark(blitName, [&picture](benchmark::State& state) {
        maskedCopy(state, picture);
    });
    benchmark::RegisterBenchmark(memcpyName, [&picture](benchmark::State& state) {
        plainCopy(state, picture);
    });
    // The figure is blit's throughput divided by memcpy's, with a goal of at least 0.5.
    summary.add([](const ResultCollector& results) {
        return std::vector<Figure>{ratioFigure(results, "masked copy (throughput)", blitName,
                                               memcpyName, Goal::throughputAtLeast, 0.5)};
    });
}

}  // namespace vestaro::bench
