/*
 * Builds the bytes of crafted PNG, BMP and game.json files and writes them to disk. pngFile
 * assembles its parts through chunk. Its image data comes from deflatedZeros or zeroImageData,
 * which both stream one repeated block through deflateRepeated, so the full decompressed size is
 * never held in memory. gameWithHeroes and gameWithMissingSheets splice text into the demo
 * game.json at places found by plain string search. writeRepeated fills a file to a set size a
 * block at a time.
 */
#include "hostile_files.h"

#include <zlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vestaro::tool::hostile {
namespace {

// Most significant byte first, the order PNG lengths and CRCs use; for example 13 gives the bytes
// 0, 0, 0, 13.
std::string bigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Least significant byte first, the order BMP fields use; only the low `bytes` bytes are kept, so
// littleEndian(40, 2) gives 40 then 0.
std::string littleEndian(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
    return text;
}

// Deflates `size` bytes of `row` repeated, `row` at a time.
std::string deflateRepeated(const std::string& row, std::uint64_t count) {
    // Compresses at level 9. The first count passes feed `row` with no flush, and one more pass
    // feeds nothing with Z_FINISH to close the stream.
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK) throw std::runtime_error("deflateInit");
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    std::string input = row;
    for (std::uint64_t i = 0; i <= count; ++i) {
        const bool last = i == count;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(input.size());
        // Keeps draining while deflate fills the whole 64 KiB buffer; a buffer left partly empty
        // means deflate has taken all of the input.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            // Appends only what this call produced: the buffer size minus the room left in it.
            out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::string chunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    // The CRC covers the type and the data but not the length field.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + typed + bigEndian32(crc);
}

std::string pngFile(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                    const std::string& idat, const std::string& extra, bool withEnd) {
    std::string header = bigEndian32(width) + bigEndian32(height);
    // Colour type 3 (palette), then compression, filter and interlace methods, all 0.
    header += {static_cast<char>(bitDepth), 3, 0, 0, 0};
    std::string palette;
    // Sixteen entries, so every index that a bit depth of 4 or less can hold has a colour.
    for (int i = 0; i < 16; ++i) palette += {static_cast<char>(i * 16), 0, 0};
    std::string file = "\x89PNG\r\n\x1a\n";
    // The extra chunks sit between IHDR and PLTE.
    file += chunk("IHDR", header) + extra + chunk("PLTE", palette) + chunk("IDAT", idat);
    if (withEnd) file += chunk("IEND", "");
    return file;
}

std::string deflatedZeros(std::uint64_t size) {
    const std::string block(1 << 16, '\0');
    // The size is rounded down to whole 64 KiB blocks: 100000 gives one block of 65536 zeros, and
    // anything under 65536 gives a finished stream of nothing.
    return deflateRepeated(block, size / block.size());
}

std::string zeroImageData(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth) {
    // One row is width × bitDepth bits rounded up to whole bytes, plus a filter byte; width 10 at
    // depth 4 gives 40 bits, so 5 + 1 = 6 bytes. The 64-bit product cannot overflow.
    const std::string row((std::uint64_t{width} * bitDepth + 7) / 8 + 1, '\0');
    return deflateRepeated(row, height);
}

std::string bmpHeaderOnly(std::int32_t width, std::int32_t height) {
    // The file size and the pixel offset are both 1078 (a 14-byte file header, a 40-byte info
    // header and a 256-entry palette), so the pixels the header points at lie just past the end of
    // the file.
    std::string file = "BM" + littleEndian(14 + 40 + 1024, 4) + littleEndian(0, 4) +
                       littleEndian(14 + 40 + 1024, 4);
    // A negative height keeps its two's-complement bits through the cast. Planes are 1 and depth
    // is 8; compression, image size, resolutions and colour counts are all 0.
    file += littleEndian(40, 4) + littleEndian(static_cast<std::uint32_t>(width), 4) +
            littleEndian(static_cast<std::uint32_t>(height), 4) + littleEndian(1, 2) +
            littleEndian(8, 2) + littleEndian(0, 4) + littleEndian(0, 4) + littleEndian(0, 4) +
            littleEndian(0, 4) + littleEndian(0, 4) + littleEndian(0, 4);
    file += std::string(1024, '\0');
    return file;
}

std::string gameWithHeroes(const std::filesystem::path& demoGameJson, int heroCount) {
    std::ifstream in(demoGameJson, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    std::string game = content.str();
    // The demo's party names heroes 1 to 4; they keep their own battler sets.
    const std::size_t heroes = game.find("\"heroes\"");
    const std::size_t open = game.find('[', heroes);
    std::string list = "[";
    // Heroes 1 to 4 keep sets 1 to 4; later heroes get 100 + id, so hero 5 gets set 105.
    for (int id = 1; id <= heroCount; ++id)
        list += (id > 1 ? ",\n  " : "") + std::string("{\"id\": ") + std::to_string(id) +
                ", \"name\": \"Hero " + std::to_string(id) + "\", \"battlerSet\": " +
                std::to_string(id <= 4 ? id : 100 + id) + "}";
    const std::size_t close = game.find(']', open);
    return game.substr(0, open) + list + game.substr(close);
}

std::string gameWithMissingSheets(const std::filesystem::path& demoGameJson, int count) {
    std::string game = readFile(demoGameJson);
    const auto insertAfter = [&](const std::string& mark, const std::string& text) {
        const std::size_t at = game.find(mark);
        if (at == std::string::npos) throw std::runtime_error("the demo game.json has no " + mark);
        game.insert(at + mark.size(), text);
    };
    std::string sets;
    std::string heroes;
    for (int i = 0; i < count; ++i) {
        const std::string set = std::to_string(100 + i);
        // Each entry ends in a comma because it goes ahead of the list's first existing entry;
        // count 2 adds sets 100 and 101 (sheets Missing_0 and Missing_1) and heroes 10 and 11.
        sets += "\n{\"id\": " + set + ", \"sheet\": \"Missing_" + std::to_string(i) + "\", \"poses\": [0]},";
        heroes += "\n{\"id\": " + std::to_string(10 + i) + ", \"battlerSet\": " + set + "},";
    }
    insertAfter("\"battlerSets\": [", sets);
    insertAfter("\"heroes\": [", heroes);
    const std::string counted = "\"battlerSetCount\": ";
    const std::size_t at = game.find(counted) + counted.size();
    // Replaces the text after "battlerSetCount": up to the next comma with 100 + count.
    game.replace(at, game.find(',', at) - at, std::to_string(100 + count));
    return game;
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    // The stream is checked after writing, so a failed open or write throws here.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeRepeated(const std::filesystem::path& file, const std::string& head,
                   const std::string& piece, std::uint64_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << head;
    std::string block;
    while (block.size() < (1u << 20)) block += piece;
    for (std::uint64_t written = head.size(); written < size; written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(block.size(), size - written)));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace vestaro::tool::hostile
