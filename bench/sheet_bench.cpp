// vestaro_sheet_bench [RUNS] [--games DIR]: what a game maker waits for when a game's sheets are
// large. `vestaro preview` of two games built in a temporary folder (or in DIR, kept), each run
// measured for its processor time (user and system) and peak resident memory:
//   - one hero drawn from one valid sheet of 60 MB: 4096 x 4096 pixels of noise and an editor's
//     private chunk;
//   - one hero with 1,023 layers over its own, cycling over six 4096 x 4096 sheets: more than the
//     plug-in's pass keeps loaded at once, so the pass asks for the sheets it let go again and again.
// Goal: each preview's median under 5 s of processor time.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "measure.h"
#include "picture_loader.h"
#include "png_writer.h"
#include "temp_game_folder.h"

namespace vestaro::bench {
namespace {

namespace fs = std::filesystem;

constexpr double goalSeconds = 5.0;
constexpr std::int32_t largeSide = 4096;
constexpr std::uintmax_t largeFileBytes = 60'000'000;
constexpr int largeSheets = 6;
constexpr int layers = 1023;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "vestaro_sheet_bench: %s\n", what.c_str());
    std::exit(2);
}

// A sheet of the largest size a picture may have, each index drawn from `indices` values by a
// fixed pseudo-random sequence, so that it compresses as drawn art does, somewhat.
standin::Picture noiseSheet(std::uint32_t seed, unsigned indices) {
    standin::Picture picture;
    picture.width = largeSide;
    picture.height = largeSide;
    picture.paletteSize = VESTARO_PALETTE_SIZE;
    for (std::size_t i = 0; i < picture.palette.size(); ++i)
        picture.palette[i] = PaletteColor{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                          static_cast<std::uint8_t>(i * 7), 255};
    picture.indices.resize(static_cast<std::size_t>(largeSide) * largeSide);
    std::uint32_t state = seed;
    for (std::uint8_t& index : picture.indices) {
        state = state * 1664525u + 1013904223u;
        index = static_cast<std::uint8_t>((state >> 24) % indices);
    }
    return picture;
}

std::string bigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The picture's PNG file with a private chunk before its end, as an editor keeps its own data, so
// that the file is `fileBytes` long.
std::string paddedPng(const standin::Picture& picture, std::uintmax_t fileBytes) {
    std::string problem;
    const std::vector<std::uint8_t> png = standin::encodePalettePng(picture, problem);
    constexpr std::size_t endChunkBytes = 12;
    constexpr std::size_t chunkFrame = 12;
    if (png.empty() || png.size() + chunkFrame + endChunkBytes > fileBytes) fail("cannot encode the padded sheet");
    const std::string typed = "prVt" + std::string(fileBytes - png.size() - chunkFrame, 'e');
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    const std::string bytes(png.begin(), png.end());
    const std::size_t end = bytes.size() - endChunkBytes;
    return bytes.substr(0, end) + bigEndian32(static_cast<std::uint32_t>(typed.size() - 4)) + typed +
           bigEndian32(crc) + bytes.substr(end);
}

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + file.string());
}

void writeSheet(const fs::path& file, const standin::Picture& picture) {
    std::string problem;
    fs::create_directories(file.parent_path());
    if (!standin::writePalettePng(file, picture, problem)) fail(problem);
}

std::string battlerSet(int id, const std::string& sheet) {
    std::string poses;
    for (int p = 0; p < 32; ++p) poses += (p == 0 ? "" : ", ") + std::to_string(p);
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"" + sheet + "\", \"sheet\": \"" + sheet +
           "\", \"poses\": [" + poses + "]}";
}

// One hero, wearing weapon 1, drawn with battler set 1; `sets` are the game's battler sets.
void writeGameJson(const fs::path& game, const std::vector<std::string>& sets) {
    std::string list;
    for (const std::string& set : sets) list += (list.empty() ? "" : ",\n    ") + set;
    std::ofstream(game / "game.json")
        << "{\n  \"itemCount\": 1,\n  \"battlerSetCount\": " << sets.size()
        << ",\n  \"items\": [{\"id\": 1, \"name\": \"Sword\", \"slot\": \"WEAPON\"}],\n  \"battlerSets\": [\n    "
        << list << "],\n  \"heroes\": [{\"id\": 1, \"name\": \"Hero\", \"battlerSet\": 1}],\n"
        << "  \"party\": [{\"hero\": 1, \"equipment\": {\"weapon\": 1}}]\n}\n";
}

constexpr const char* ruleHeader = "name,items,slot,note,battler set,layer,note,hero battler sets\n";

void writeLargeSheetGame(const fs::path& game) {
    writeFile(game / "BattleCharSet" / "Large.png", paddedPng(noiseSheet(1, 256), largeFileBytes));
    std::string problem;
    if (!standin::decodePictureFile(game / "BattleCharSet" / "Large.png", problem)) fail(problem);
    writeGameJson(game, {battlerSet(1, "Large")});
    writeFile(game / "OndrelPlugins" / "Vestaro.csv", std::string(ruleHeader) + "Sword,1,WEAPON,,1,1,,1\n");
}

// Layer i paints battler set 1 + i % 6: the hero's own sheet and five more, in turn.
void writeCyclingGame(const fs::path& game) {
    std::vector<std::string> sets;
    for (int s = 1; s <= largeSheets; ++s) {
        const std::string name = "Large" + std::to_string(s);
        writeSheet(game / "BattleCharSet" / (name + ".png"), noiseSheet(static_cast<std::uint32_t>(s), 16));
        sets.push_back(battlerSet(s, name));
    }
    writeGameJson(game, sets);
    std::string rules = ruleHeader;
    for (int i = 1; i <= layers; ++i)
        rules += "Layer " + std::to_string(i) + ",1,WEAPON,," + std::to_string(1 + i % largeSheets) + "," +
                 std::to_string(i) + ",,1\n";
    writeFile(game / "OndrelPlugins" / "Vestaro.csv", rules);
}

// `vestaro preview` of the game into a report folder beside it, its output thrown away.
ChildRun preview(const fs::path& game) {
    const ChildRun run = runChild({VESTARO_TOOL_PATH, "preview", game.string(), "--out",
                                   (game.parent_path() / (game.filename().string() + "-report")).string()},
                                  true);
    if (!run.done) fail("vestaro preview " + game.string() + " failed");
    return run;
}

void measure(const std::string& name, const fs::path& game, int rounds) {
    std::vector<double> cpu;
    std::vector<double> peak;
    for (int round = 0; round < rounds; ++round) {
        const ChildRun run = preview(game);
        cpu.push_back(run.processorSeconds);
        peak.push_back(static_cast<double>(run.peakKilobytes) / 1024);
    }
    const Spread time = spreadOf(cpu);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f / %.2f / %.2f s", time.min, time.median, time.max);
    printFigure(name + ": processor time", text, "median < 5 s", time.median < goalSeconds);
    const Spread memory = spreadOf(peak);
    std::snprintf(text, sizeof text, "%.0f / %.0f / %.0f MB", memory.min, memory.median, memory.max);
    printFigure(name + ": peak memory", text, "", false);
}

}  // namespace
}  // namespace vestaro::bench

int main(int argc, char** argv) {
    using namespace vestaro::bench;
    int rounds = 3;
    std::optional<fs::path> kept;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) kept = fs::absolute(argv[++i]);
        else rounds = std::atoi(argv[i]);
    }
    if (rounds < 1) {
        std::fprintf(stderr, "usage: vestaro_sheet_bench [RUNS] [--games DIR]\n");
        return 2;
    }
    const vestaro::fake::TempGameFolder folder;
    const fs::path root = kept ? *kept : folder.path();
    const fs::path largeSheet = root / "large-sheet";
    const fs::path cycling = root / "cycling-layers";
    writeLargeSheetGame(largeSheet);
    writeCyclingGame(cycling);
    printHeading();
    measure("preview of a 60 MB sheet", largeSheet, rounds);
    measure("preview of 1,023 layers, 6 sheets", cycling, rounds);
    return 0;
}
