// Mirror: mirrorPoses of a hero's 32 poses, against memcpy of the same bytes.
#include <cstring>
#include <memory>
#include <vector>

#include "benchmarks.h"
#include "compose/mirror_poses.h"
#include "compose/pose_stamp.h"
#include "owned_image.h"

namespace vestaro::bench {
namespace {

constexpr const char* mirrorName = "mirror/mirrorPoses";
constexpr const char* memcpyName = "mirror/memcpy";
// Bytes in one pose image; each of the posesPerBattlerSet poses is credited with this amount per
// iteration.
constexpr std::size_t stripBytes = std::size_t{poseRowWidth} * poseRowHeight;

// A hero whose 64 images are 144 x 48; pose p holds a strip of one of the demo sheets.
class PaintedHero {
public:
    explicit PaintedHero(const std::vector<demo::DemoSheet>& sheets) {
        // Only the first posesPerBattlerSet images get pixels; the rest stay zeroed.
        for (std::size_t k = 0; k < VESTARO_POSE_IMAGE_COUNT; ++k) {
            std::vector<std::uint8_t> pixels(stripBytes, 0);
            if (k < posesPerBattlerSet) {
                // Pose k takes sheet k modulo the sheet count, then strip k modulo that sheet's
                // strip count. With 4 sheets of 3 strips, pose 5 takes sheet 1, strip 2.
                const standin::Picture& sheet = sheets[k % sheets.size()].picture;
                const std::size_t strips = static_cast<std::size_t>(sheet.height / poseRowHeight);
                const std::size_t first = (k % strips) * stripBytes;
                std::memcpy(pixels.data(), sheet.indices.data() + first, stripBytes);
            }
            // Images live behind unique_ptr so the pointers stored in record_ stay valid as
            // images_ grows.
            images_.push_back(std::make_unique<OwnedImage>(poseRowWidth, poseRowHeight, pixels));
            record_.poseImages[k] = &images_.back()->image();
        }
    }

    HeroRecord& record() { return record_; }

private:
    std::vector<std::unique_ptr<OwnedImage>> images_;
    HeroRecord record_{};
};

void mirror(benchmark::State& state, const std::vector<demo::DemoSheet>& sheets) {
    PaintedHero hero(sheets);
    for (auto _ : state) {
        mirrorPoses(hero.record());
        benchmark::DoNotOptimize(hero.record().poseImages);
        benchmark::ClobberMemory();
    }
    // Only the first posesPerBattlerSet poses count, the same byte total plainCopy is credited
    // with, so the two throughputs compare directly.
    state.SetBytesProcessed(state.iterations() * posesPerBattlerSet *
                            static_cast<std::int64_t>(stripBytes));
}

void plainCopy(benchmark::State& state, const std::vector<demo::DemoSheet>& sheets) {
    PaintedHero hero(sheets);
    for (auto _ : state) {
        // Copies each pose p into image p + posesPerBattlerSet, the second half of the images.
        for (std::int32_t p = 0; p < posesPerBattlerSet; ++p)
            std::memcpy(hero.record().poseImages[p + posesPerBattlerSet]->pixels,
                        hero.record().poseImages[p]->pixels, stripBytes);
        benchmark::DoNotOptimize(hero.record().poseImages);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * posesPerBattlerSet *
                            static_cast<std::int64_t>(stripBytes));
}

}  // namespace

void registerMirror(Summary& summary, const BenchGame& game) {
    // Each lambda keeps a reference to game and builds a fresh PaintedHero per run, outside the
    // timed loop.
    benchmark::RegisterBenchmark(mirrorName, [&game](benchmark::State& state) { mirror(state, game.sheets()); });
    benchmark::RegisterBenchmark(memcpyName, [&game](benchmark::State& state) { plainCopy(state, game.sheets()); });
    // The figure divides mirrorPoses throughput by memcpy's and asks for at least 0.5.
    summary.add([](const ResultCollector& results) {
        return std::vector<Figure>{ratioFigure(results, "mirror (throughput)", mirrorName,
                                               memcpyName, Goal::throughputAtLeast, 0.5)};
    });
}

}  // namespace vestaro::bench
