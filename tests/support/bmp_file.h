// BMP files written by the tests, field by field, so that every layout and every damage is one
// line of a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vestaro/host_binding.h"

namespace vestaro::fake {

using Bytes = std::vector<std::uint8_t>;

// Header lengths: 12 is OS/2 1.x (16-bit sizes, three-byte palette entries); 16 to 64 OS/2 2.x,
// cut to any length; 40 the Windows info header, 124 its V5 successor.
inline constexpr std::uint32_t os2CoreHeader = 12;
inline constexpr std::uint32_t infoHeader = 40;
inline constexpr std::uint32_t v5Header = 124;

struct BmpFile {
    std::uint32_t headerSize = infoHeader;
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: top-down (not in a 12-byte header)
    std::uint16_t bitsPerPixel = 8;
    std::uint32_t compression = 0;
    std::uint32_t declaredColours = 0;  // written where the header is long enough to hold the field
    std::vector<PaletteColor> palette;  // written in full, right after the header
    Bytes pixels;                       // written as they are, right after the palette
};

inline void putLittleEndian(Bytes& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline Bytes bmpBytes(const BmpFile& file) {
    const bool core = file.headerSize == os2CoreHeader;
    const std::size_t entryBytes = core ? 3 : 4;
    const std::size_t pixelOffset = 14 + file.headerSize + file.palette.size() * entryBytes;

    Bytes bmp{'B', 'M'};
    putLittleEndian(bmp, pixelOffset + file.pixels.size(), 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, pixelOffset, 4);
    Bytes header;
    putLittleEndian(header, file.headerSize, 4);
    if (core) {
        putLittleEndian(header, static_cast<std::uint32_t>(file.width), 2);
        putLittleEndian(header, static_cast<std::uint32_t>(file.height), 2);
        putLittleEndian(header, 1, 2);
        putLittleEndian(header, file.bitsPerPixel, 2);
    } else {
        putLittleEndian(header, static_cast<std::uint32_t>(file.width), 4);
        putLittleEndian(header, static_cast<std::uint32_t>(file.height), 4);
        putLittleEndian(header, 1, 2);
        putLittleEndian(header, file.bitsPerPixel, 2);
        putLittleEndian(header, file.compression, 4);
        putLittleEndian(header, file.compression == 0 ? 0 : file.pixels.size(), 4);
        putLittleEndian(header, 2835, 4);
        putLittleEndian(header, 2835, 4);
        putLittleEndian(header, file.declaredColours, 4);
        putLittleEndian(header, 0, 4);
        // The fields past these (OS/2 2.x rendering, Windows masks and colour space): a reader
        // skips them.
        for (std::size_t i = header.size(); i < file.headerSize; ++i)
            header.push_back(static_cast<std::uint8_t>(0xA0 + i % 7));
        header.resize(file.headerSize);
    }
    bmp.insert(bmp.end(), header.begin(), header.end());
    for (const PaletteColor& colour : file.palette) {
        bmp.insert(bmp.end(), {colour.blue, colour.green, colour.red});
        if (!core) bmp.push_back(0x5A);  // reserved byte, not alpha
    }
    bmp.insert(bmp.end(), file.pixels.begin(), file.pixels.end());
    return bmp;
}

// Uncompressed pixel rows: `indices` row-major with row 0 on top, packed `bits` per pixel with the
// leftmost pixel in the high bits, each row padded to 32 bits, stored bottom row first unless
// `topDown`.
inline Bytes packedRows(const Bytes& indices, std::int32_t width, std::int32_t height, int bits,
                        bool topDown) {
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t stride = (w * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    Bytes rows;
    for (std::int32_t stored = 0; stored < height; ++stored) {
        const std::size_t y = static_cast<std::size_t>(topDown ? stored : height - 1 - stored);
        Bytes row(stride, 0);
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t bit = x * static_cast<std::size_t>(bits);
            const unsigned shift = 8u - static_cast<unsigned>(bits) - static_cast<unsigned>(bit % 8);
            row[bit / 8] |= static_cast<std::uint8_t>(indices[y * w + x] << shift);
        }
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

}  // namespace vestaro::fake
