// The whole pass: applyWardrobe for a party of four, each hero with four matching layers, through
// the stand-in host and real sheet files, against decoding those sheet files and nothing else.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "compose/layer_plan.h"
#include "compose/mirror_poses.h"
#include "compose/pose_stamp.h"
#include "compose/wardrobe_pass.h"
#include "host/host_interface.h"
#include "host/palette_image.h"
#include "owned_image.h"
#include "picture_loader.h"
#include "rules_in_store.h"
#include "sheet_loads.h"

namespace vestaro::bench {
namespace {

constexpr const char* passName = "pass/applyWardrobe";
constexpr const char* decodeName = "pass/decode_sheets";
constexpr const char* pixelsName = "pass/pixel_work";
constexpr const char* probesName = "pass/sheet_probes";
constexpr const char* inTurnsName = "pass/in_turns";

// The battler sets the pass paints for each party member, bottom layer first.
std::vector<std::vector<std::int32_t>> layersOfTheParty() {
    std::vector<std::vector<std::int32_t>> party;
    for (std::int32_t position = 0; position < 4; ++position) {
        std::vector<std::int32_t> layers;
        for (const PlannedLayer& layer : planLayers(outfitOf(*partyMember(position)), ruleStore()))
            layers.push_back(layer.battlerSet);
        party.push_back(std::move(layers));
    }
    return party;
}

// Whether the pass painted something into every hero's first pose and its mirror.
bool partyPainted() {
    for (std::int32_t position = 0; position < 4; ++position) {
        const HeroRecord* hero = partyMember(position);
        if (hero == nullptr) return false;
        for (const std::int32_t k : {0, posesPerBattlerSet}) {
            const PaletteImage* image = poseImage(*hero, k);
            const std::size_t size = static_cast<std::size_t>(image->width) *
                                     static_cast<std::size_t>(image->height);
            if (std::all_of(image->pixels, image->pixels + size,
                            [](std::uint8_t index) { return index == 0; }))
                return false;
        }
    }
    return true;
}

void wardrobePass(benchmark::State& state, const BenchGame& game) {
    const RulesInStore rules(game.matchingRules());
    const std::size_t loads = sheetFilesOfOnePass(game.hostTable()).size();
    if (!partyPainted()) {
        state.SkipWithError("the pass painted nothing: the sheets were not found");
        return;
    }
    for (auto _ : state) {
        applyWardrobe();
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(loads) + " sheet loads");
}

// Decodes every file whole, as the limit of the pass; false, with the benchmark failed, when one
// does not decode.
bool decodeAll(benchmark::State& state, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::string problem;
        auto picture = standin::decodePictureFile(file, problem);
        if (!picture) {
            state.SkipWithError(problem.c_str());
            return false;
        }
        benchmark::DoNotOptimize(picture->indices.data());
        benchmark::ClobberMemory();
    }
    return true;
}

void sheetDecoding(benchmark::State& state, const BenchGame& game) {
    std::vector<std::string> files;
    {
        const RulesInStore rules(game.matchingRules());
        files = sheetFilesOfOnePass(game.hostTable());
    }
    for (auto _ : state)
        if (!decodeAll(state, files)) return;
    state.SetLabel(std::to_string(files.size()) + " sheet decodes");
}

// The pass and the decoding of its sheet files in turns, within each iteration, so that a slow
// spell of a shared machine weighs on both alike: the figure's goal is judged on these. Counters:
// each side's time per iteration, and their ratio.
void passAndDecodingInTurns(benchmark::State& state, const BenchGame& game) {
    using Clock = std::chrono::steady_clock;
    const RulesInStore rules(game.matchingRules());
    const std::vector<std::string> files = sheetFilesOfOnePass(game.hostTable());
    double passNanoseconds = 0;
    double decodeNanoseconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        applyWardrobe();
        benchmark::ClobberMemory();
        const Clock::time_point middle = Clock::now();
        if (!decodeAll(state, files)) return;
        const Clock::time_point end = Clock::now();
        passNanoseconds += std::chrono::duration<double, std::nano>(middle - start).count();
        decodeNanoseconds += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    if (state.iterations() == 0 || decodeNanoseconds <= 0) return;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["pass_ns"] = passNanoseconds / iterations;
    state.counters["decode_ns"] = decodeNanoseconds / iterations;
    state.counters["ratio"] = passNanoseconds / decodeNanoseconds;
    state.SetLabel(std::to_string(files.size()) + " sheet loads and decodes");
}

// The whole-pass figure from the measurement in turns.
Figure wholePassInTurns(const ResultCollector& results) {
    const auto pass = results.counter(inTurnsName, "pass_ns");
    const auto decode = results.counter(inTurnsName, "decode_ns");
    const auto ratio = results.counter(inTurnsName, "ratio");
    Figure figure;
    figure.name = "whole pass (cost, in turns)";
    figure.measured = "pass " + (pass ? formatTime(*pass) : std::string("(not run)"));
    figure.limit = "decoding " + (decode ? formatTime(*decode) : std::string("(not run)"));
    figure.goal = "<= " + formatRatio(1.10);
    if (ratio) {
        figure.ratio = *ratio;
        figure.met = *ratio <= 1.10;
    }
    return figure;
}

// The pass's pixel work alone, on the party's own pose images: clearing each hero's 32 poses,
// copying every strip of every layer from sheets decoded beforehand, and mirroring. One part of
// what bounds the pass beyond decoding.
void pixelWork(benchmark::State& state, const BenchGame& game) {
    const RulesInStore rules(game.matchingRules());
    const std::vector<std::vector<std::int32_t>> party = layersOfTheParty();
    std::vector<std::unique_ptr<OwnedImage>> sheets;
    for (const demo::DemoSheet& sheet : game.sheets())
        sheets.push_back(std::make_unique<OwnedImage>(sheet.picture.width, sheet.picture.height,
                                                      sheet.picture.indices));
    for (auto _ : state) {
        for (std::int32_t position = 0; position < 4; ++position) {
            HeroRecord& hero = *partyMember(position);
            for (std::int32_t p = 0; p < posesPerBattlerSet; ++p) clear(*poseImage(hero, p));
            for (const std::int32_t battlerSet : party[static_cast<std::size_t>(position)]) {
                const PaletteImage& sheet = sheets[static_cast<std::size_t>(battlerSet - 1)]->image();
                for (std::int32_t p = 0; p < posesPerBattlerSet; ++p)
                    blit(*poseImage(hero, p), 0, 0, sheet, 0,
                         benchPoseRows[static_cast<std::size_t>(p)] * poseRowHeight, poseRowWidth,
                         poseRowHeight, sheetMaskColor);
            }
            mirrorPoses(hero);
        }
        benchmark::ClobberMemory();
    }
}

// The pass's sheet probes alone: one findSheetFile for each sheet it loads. The other part of what
// bounds the pass beyond decoding.
void sheetProbes(benchmark::State& state, const BenchGame& game) {
    const RulesInStore rules(game.matchingRules());
    std::vector<std::string> names;
    for (const std::vector<std::int32_t>& layers : layersOfTheParty())
        for (const std::int32_t battlerSet : layers)
            names.push_back(game.sheets()[static_cast<std::size_t>(battlerSet - 1)].name);
    for (auto _ : state) {
        for (const std::string& name : names) {
            const std::string file = findSheetFile(name);
            benchmark::DoNotOptimize(file.data());
        }
    }
    state.SetLabel(std::to_string(names.size()) + " probes");
}

}  // namespace

void registerWardrobePass(Summary& summary, const BenchGame& game) {
    benchmark::RegisterBenchmark(passName, [&game](benchmark::State& state) {
        wardrobePass(state, game);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(decodeName, [&game](benchmark::State& state) {
        sheetDecoding(state, game);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(inTurnsName, [&game](benchmark::State& state) {
        passAndDecodingInTurns(state, game);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(pixelsName, [&game](benchmark::State& state) {
        pixelWork(state, game);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(probesName, [&game](benchmark::State& state) {
        sheetProbes(state, game);
    })->Unit(benchmark::kMicrosecond);
    summary.add([](const ResultCollector& results) {
        // Judged on the measurement in turns; the two run apart are shown beside it.
        std::vector<Figure> figures{wholePassInTurns(results),
                                    costShown(results, "  run apart", passName, decodeName)};
        // What the pass must do besides decoding, each against the same decoding: what bounds it.
        for (const auto& [title, name] : {std::pair{"  of which: pixel work", pixelsName},
                                          std::pair{"  of which: sheet probes", probesName}})
            figures.push_back(costShown(results, title, name, decodeName));
        return figures;
    });
}

}  // namespace vestaro::bench
