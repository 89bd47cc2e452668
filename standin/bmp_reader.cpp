#include "bmp_reader.h"

#include <cstddef>
#include <limits>

namespace vestaro::standin {
namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t coreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, three-byte palette entries
constexpr std::uint32_t infoHeaderSize = 40;  // Windows; V4 and V5 extend it at the end
constexpr std::uint32_t uncompressed = 0;     // BI_RGB

// Little-endian fields; every caller has checked that the bytes exist.
std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) |
           (std::uint32_t{bytes[at + 2]} << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

std::int32_t readI32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(readU32(bytes, at));
}

std::string compressionName(std::uint32_t compression) {
    switch (compression) {
        case 1: return "RLE8";
        case 2: return "RLE4";
        case 3: return "bit fields";
        case 4: return "JPEG";
        case 5: return "PNG";
        case 6: return "alpha bit fields";
        default: return "method " + std::to_string(compression);
    }
}

// What the headers say, before any of it is trusted.
struct BmpLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows stored top-down
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = uncompressed;
    std::uint32_t colourCount = 0;  // 0: all 2^bits colours
    std::uint64_t paletteOffset = 0;
    std::uint32_t paletteEntryBytes = 4;
    std::uint64_t pixelOffset = 0;
};

std::optional<BmpLayout> readLayout(std::span<const std::uint8_t> bytes, std::string& problem) {
    if (bytes.size() < fileHeaderSize + 4) {
        problem = "truncated (BMP file header)";
        return std::nullopt;
    }
    BmpLayout layout;
    layout.pixelOffset = readU32(bytes, 10);
    const std::uint32_t headerSize = readU32(bytes, fileHeaderSize);
    if (headerSize != coreHeaderSize && headerSize < infoHeaderSize) {
        problem = "unsupported BMP header (" + std::to_string(headerSize) + " bytes)";
        return std::nullopt;
    }
    const std::uint32_t fieldsNeeded = headerSize == coreHeaderSize ? coreHeaderSize : infoHeaderSize;
    if (bytes.size() < fileHeaderSize + fieldsNeeded) {
        problem = "truncated (BMP header)";
        return std::nullopt;
    }
    constexpr std::size_t at = fileHeaderSize;
    if (headerSize == coreHeaderSize) {
        layout.width = readU16(bytes, at + 4);
        layout.height = readU16(bytes, at + 6);
        layout.bitsPerPixel = readU16(bytes, at + 10);
        layout.paletteEntryBytes = 3;
    } else {
        layout.width = readI32(bytes, at + 4);
        layout.height = readI32(bytes, at + 8);
        layout.bitsPerPixel = readU16(bytes, at + 14);
        layout.compression = readU32(bytes, at + 16);
        layout.colourCount = readU32(bytes, at + 32);
    }
    layout.paletteOffset = std::uint64_t{fileHeaderSize} + headerSize;
    return layout;
}

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Refuses what this reader cannot or must not decode; what passes is safe to read.
bool checkLayout(const BmpLayout& layout, std::uint64_t fileLength, std::string& problem) {
    const std::int64_t rows = layout.height < 0 ? -layout.height : layout.height;
    if (layout.width <= 0 || layout.height == 0 ||
        layout.height == std::numeric_limits<std::int32_t>::min()) {
        problem = "impossible size (" + sizeText(layout.width, layout.height) + ")";
        return false;
    }
    if (layout.width > maxPictureSide || rows > maxPictureSide) {
        problem = "larger than " + sizeText(maxPictureSide, maxPictureSide) + " (" +
                  sizeText(layout.width, rows) + ")";
        return false;
    }
    const std::uint32_t bits = layout.bitsPerPixel;
    if (bits == 16 || bits == 24 || bits == 32) {
        problem = "not a palette image (" + std::to_string(bits) + " bits per pixel)";
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8) {
        problem = "unsupported bit depth (" + std::to_string(bits) + " bits per pixel)";
        return false;
    }
    if (layout.compression != uncompressed) {
        problem = "unsupported compression (" + compressionName(layout.compression) + ")";
        return false;
    }
    const std::uint32_t maxColours = 1u << bits;
    if (layout.colourCount > maxColours) {
        problem = "palette count out of range (" + std::to_string(layout.colourCount) + " colours for " +
                  std::to_string(bits) + " bits per pixel)";
        return false;
    }
    const std::uint32_t colours = layout.colourCount == 0 ? maxColours : layout.colourCount;
    if (layout.paletteOffset + std::uint64_t{colours} * layout.paletteEntryBytes > fileLength) {
        problem = "truncated (palette)";
        return false;
    }
    if (layout.pixelOffset > fileLength) {
        problem = "pixel data offset past the end (offset " + std::to_string(layout.pixelOffset) +
                  ", file length " + std::to_string(fileLength) + ")";
        return false;
    }
    // At most 16384 rows of 16384 bytes: 64-bit arithmetic cannot overflow here.
    const std::uint64_t rowStride = (static_cast<std::uint64_t>(layout.width) * bits + 31) / 32 * 4;
    const std::uint64_t pixelBytes = rowStride * static_cast<std::uint64_t>(rows);
    if (pixelBytes > fileLength - layout.pixelOffset) {
        problem = "truncated (pixel data: " + std::to_string(fileLength - layout.pixelOffset) + " of " +
                  std::to_string(pixelBytes) + " bytes)";
        return false;
    }
    return true;
}

}  // namespace

bool hasBmpSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

std::optional<Picture> decodeBmp(std::span<const std::uint8_t> bytes, std::string& problem) {
    const std::optional<BmpLayout> found = readLayout(bytes, problem);
    if (!found || !checkLayout(*found, bytes.size(), problem)) return std::nullopt;
    const BmpLayout& layout = *found;

    Picture picture;
    const bool topDown = layout.height < 0;
    picture.width = static_cast<std::int32_t>(layout.width);
    picture.height = static_cast<std::int32_t>(topDown ? -layout.height : layout.height);
    const std::uint32_t bits = layout.bitsPerPixel;

    const std::uint32_t colours = layout.colourCount == 0 ? 1u << bits : layout.colourCount;
    picture.paletteSize = static_cast<std::int32_t>(colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // Entries are blue, green, red (and a reserved byte); BMP palettes carry no alpha.
        const std::size_t entry = static_cast<std::size_t>(layout.paletteOffset) + i * layout.paletteEntryBytes;
        picture.palette[i] = PaletteColor{bytes[entry + 2], bytes[entry + 1], bytes[entry], 255};
    }

    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    const std::size_t rowStride = (width * bits + 31) / 32 * 4;
    const unsigned mask = (1u << bits) - 1;
    picture.indices.resize(width * height);
    for (std::size_t stored = 0; stored < height; ++stored) {
        const std::uint8_t* row = bytes.data() + layout.pixelOffset + stored * rowStride;
        const std::size_t y = topDown ? stored : height - 1 - stored;
        std::uint8_t* out = picture.indices.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            // Sub-byte pixels are packed with the leftmost one in the high bits.
            const std::size_t bit = x * bits;
            const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
            out[x] = static_cast<std::uint8_t>((row[bit / 8] >> shift) & mask);
        }
    }
    return picture;
}

}  // namespace vestaro::standin
