/*
 * Turns an IndexedPicture into one in-memory byte string laid out as a BMP, then writes it in a
 * single call. The string holds the 14-byte file header, the 40-byte info header, a grey palette
 * and the padded pixel rows, in that order. Every multi-byte field is little-endian, written
 * through putU16 and putU32.
 */
#include "bmp_writer.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace vestaro::loaderhost {
namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t paletteBytes = 256 * 4;

void putU16(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 16; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

}  // namespace

void writeBmp(const std::filesystem::path& file, const IndexedPicture& picture, bool topDown) {
    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    // Stored rows are padded to a multiple of four bytes: width 100 gives stride 100, width 101
    // gives 104.
    const std::uint32_t rowStride = (width + 3) / 4 * 4;
    // Pixels start after the headers and the palette: 14 + 40 + 1024 = 1078.
    const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + paletteBytes;

    std::string bytes = "BM";
    putU32(bytes, pixelOffset + rowStride * height);
    putU32(bytes, 0);
    putU32(bytes, pixelOffset);
    putU32(bytes, infoHeaderSize);
    putU32(bytes, width);
    // A negative height marks top-down rows; the cast keeps its two's-complement bits, so height
    // 30 is stored as 0xFFFFFFE2.
    putU32(bytes, topDown ? static_cast<std::uint32_t>(-picture.height) : height);
    putU16(bytes, 1);  // planes
    putU16(bytes, 8);  // bits per pixel
    putU32(bytes, 0);  // uncompressed
    putU32(bytes, rowStride * height);
    putU32(bytes, 2835);  // 72 dpi, both ways
    putU32(bytes, 2835);
    // 256 palette colours are used, and the 0 that follows means all of them are important.
    putU32(bytes, 256);
    putU32(bytes, 0);
    // Entry i has blue, green and red all equal to i plus a zero byte, so index i shows as grey
    // level i.
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (int channel = 0; channel < 3; ++channel) bytes.push_back(static_cast<char>(i));
        bytes.push_back('\0');
    }
    for (std::uint32_t stored = 0; stored < height; ++stored) {
        // A bottom-up file stores the picture's last row first.
        const std::uint32_t y = topDown ? stored : height - 1 - stored;
        const auto* row = picture.indices.data() + static_cast<std::size_t>(y) * width;
        bytes.append(reinterpret_cast<const char*>(row), width);
        bytes.append(rowStride - width, '\0');
    }

    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream is checked after close so that a failure while flushing the buffered bytes is
    // caught too.
    if (!out) throw std::runtime_error(file.string() + ": cannot write the picture; check the folder");
}

}  // namespace vestaro::loaderhost
