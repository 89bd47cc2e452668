// Crafted files for the hostile-input table, built at test time: picture headers that claim more
// than their bytes hold, decompression bombs, files of many lines, games of many heroes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace vestaro::tool::hostile {

// A palette PNG whose header claims width x height at `bitDepth` bits; its image data is `idat`
// (raw zlib bytes), `extra` chunks (whole, with length and CRC) stand before the palette, and the
// end chunk is left out when `withEnd` is false.
std::string pngFile(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                    const std::string& idat, const std::string& extra = {}, bool withEnd = true);

// One chunk: length, type, data, CRC.
std::string chunk(const std::string& type, const std::string& data);

// zlib bytes of `size` zero bytes, made a block at a time.
std::string deflatedZeros(std::uint64_t size);

// The zlib bytes of `height` rows of zeros of a picture `width` pixels wide at `bitDepth`, each
// row with its filter byte: image data that decodes.
std::string zeroImageData(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth);

// An 8-bit palette BMP header that claims width x height (negative: top-down), with no pixels.
std::string bmpHeaderOnly(std::int32_t width, std::int32_t height);

// A game.json of the demo's battler sets and `heroCount` heroes, each with a battler set of its
// own that battlerSets does not hold.
std::string gameWithHeroes(const std::filesystem::path& demoGameJson, int heroCount);

// A game.json of the demo's and `count` more battler sets, each with a sheet of its own that
// BattleCharSet does not hold, and as many more heroes, each with one of them as its own.
std::string gameWithMissingSheets(const std::filesystem::path& demoGameJson, int count);

void writeFile(const std::filesystem::path& file, const std::string& content);

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// `piece` written again and again until the file holds `size` bytes.
void writeRepeated(const std::filesystem::path& file, const std::string& head,
                   const std::string& piece, std::uint64_t size);

}  // namespace vestaro::tool::hostile
