#include "bmp_reader.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "bmp_rle.h"
#include "byte_order.h"

namespace vestaro::standin {
namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t coreHeaderSize = 12;      // OS/2 1.x: 16-bit sizes, three-byte palette entries
constexpr std::uint32_t shortestHeaderSize = 16;  // OS/2 2.x may cut its 64-byte header to any length
constexpr std::uint32_t infoHeaderSize = 40;      // Windows; V2 to V5 extend it at the end
constexpr std::uint32_t windowsV2HeaderSize = 52;
constexpr std::uint32_t windowsV3HeaderSize = 56;
constexpr std::uint32_t longestOs2HeaderSize = 64;
constexpr std::uint32_t uncompressed = 0;         // BI_RGB
constexpr std::uint32_t rle8 = 1;
constexpr std::uint32_t rle4 = 2;
constexpr std::uint32_t bitFieldsOrHuffman = 3;   // Windows: bit fields; OS/2: Huffman 1D
constexpr std::uint32_t jpegOrRle24 = 4;          // Windows: JPEG; OS/2: RLE24
constexpr std::uint32_t embeddedPng = 5;

constexpr const char* saveAsPalette = ": save it as an 8-bit palette PNG or BMP";

using common::littleEndian16;
using common::littleEndian32;

// Windows' header extensions (V2, V3) have lengths that OS/2 2.x headers may have too; they are
// told apart where the two give a compression code different meanings.
bool isOs2Header(std::uint32_t headerSize) {
    return headerSize == coreHeaderSize ||
           (headerSize <= longestOs2HeaderSize && headerSize != infoHeaderSize &&
            headerSize != windowsV2HeaderSize && headerSize != windowsV3HeaderSize);
}

// What the headers say, before any of it is trusted.
struct BmpLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows stored top-down
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = uncompressed;
    std::uint32_t colourCount = 0;  // 0: all 2^bits colours; no such field in OS/2 1.x
    bool os2 = false;
    bool core = false;              // OS/2 1.x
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
    layout.pixelOffset = littleEndian32(&bytes[10]);
    const std::uint32_t headerSize = littleEndian32(&bytes[fileHeaderSize]);
    if (headerSize != coreHeaderSize && headerSize < shortestHeaderSize) {
        problem = "unsupported BMP header (" + std::to_string(headerSize) + " bytes)";
        return std::nullopt;
    }
    // The fields read below: the core header whole, else at most the first 40 bytes.
    const std::uint32_t fieldsNeeded = headerSize == coreHeaderSize ? coreHeaderSize
                                                                    : std::min(headerSize, infoHeaderSize);
    if (bytes.size() < fileHeaderSize + fieldsNeeded) {
        problem = "truncated (BMP header)";
        return std::nullopt;
    }
    constexpr std::size_t at = fileHeaderSize;
    layout.os2 = isOs2Header(headerSize);
    layout.core = headerSize == coreHeaderSize;
    if (layout.core) {
        layout.width = littleEndian16(&bytes[at + 4]);
        layout.height = littleEndian16(&bytes[at + 6]);
        layout.bitsPerPixel = littleEndian16(&bytes[at + 10]);
        layout.paletteEntryBytes = 3;
    } else {
        // A header cut short leaves out the fields past its end; they read as 0.
        layout.width = static_cast<std::int32_t>(littleEndian32(&bytes[at + 4]));
        layout.height = static_cast<std::int32_t>(littleEndian32(&bytes[at + 8]));
        layout.bitsPerPixel = littleEndian16(&bytes[at + 14]);
        if (headerSize >= 20) layout.compression = littleEndian32(&bytes[at + 16]);
        if (headerSize >= 36) layout.colourCount = littleEndian32(&bytes[at + 32]);
    }
    layout.paletteOffset = std::uint64_t{fileHeaderSize} + headerSize;
    return layout;
}

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string compressionName(const BmpLayout& layout) {
    switch (layout.compression) {
        case rle8: return "RLE8";
        case rle4: return "RLE4";
        // Huffman 1D codes one bit per pixel, bit fields never do.
        case bitFieldsOrHuffman:
            return layout.os2 || layout.bitsPerPixel == 1 ? "OS/2 Huffman 1D" : "bit fields";
        case jpegOrRle24: return layout.os2 ? "OS/2 RLE24" : "JPEG";
        case embeddedPng: return "PNG";
        case 6: return "alpha bit fields";
        default: return "method " + std::to_string(layout.compression);
    }
}

// How many palette entries the file defines for its pixels. Past 2^bits entries none can be used;
// an OS/2 1.x header has no count, and its palette ends where the pixels begin.
std::uint32_t paletteLength(const BmpLayout& layout) {
    const std::uint32_t maxColours = 1u << layout.bitsPerPixel;
    if (layout.core) {
        const std::uint64_t room = layout.pixelOffset > layout.paletteOffset
                                       ? (layout.pixelOffset - layout.paletteOffset) / layout.paletteEntryBytes
                                       : 0;
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(room, maxColours));
    }
    return layout.colourCount == 0 ? maxColours : std::min(layout.colourCount, maxColours);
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
    // A JPEG or PNG picture inside a BMP file says 0 bits per pixel: the compression is the cause.
    if ((layout.compression == jpegOrRle24 && !layout.os2) || layout.compression == embeddedPng) {
        problem = "unsupported compression (a " + compressionName(layout) + " picture inside the BMP file)" +
                  saveAsPalette;
        return false;
    }
    const std::uint32_t bits = layout.bitsPerPixel;
    if (bits == 16 || bits == 24 || bits == 32) {
        problem = "not a palette image (" + std::to_string(bits) + " bits per pixel)" + saveAsPalette;
        return false;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) {
        problem = "unsupported bit depth (" + std::to_string(bits) + " bits per pixel)";
        return false;
    }
    const bool rle = layout.compression == rle8 || layout.compression == rle4;
    if (layout.compression != uncompressed && !rle) {
        problem = "unsupported compression (" + compressionName(layout) + ")" + saveAsPalette;
        return false;
    }
    if (rle) {
        const std::uint32_t rleBits = layout.compression == rle8 ? 8 : 4;
        if (bits != rleBits) {
            problem = "damaged BMP (" + compressionName(layout) + " compression with " + std::to_string(bits) +
                      " bits per pixel; it needs " + std::to_string(rleBits) + ")";
            return false;
        }
        if (layout.height < 0) {
            problem = "damaged BMP (" + compressionName(layout) +
                      " compression with top-down rows; compressed rows are stored bottom-up only)";
            return false;
        }
    }
    const std::uint32_t colours = paletteLength(layout);
    const std::uint64_t paletteBytes = std::uint64_t{colours} * layout.paletteEntryBytes;
    if (layout.paletteOffset + paletteBytes > fileLength) {
        const std::uint64_t present = fileLength > layout.paletteOffset
                                          ? (fileLength - layout.paletteOffset) / layout.paletteEntryBytes
                                          : 0;
        problem = "truncated (palette: " + std::to_string(present) + " of " + std::to_string(colours) +
                  " entries)";
        return false;
    }
    if (layout.pixelOffset > fileLength) {
        problem = "pixel data offset past the end (offset " + std::to_string(layout.pixelOffset) +
                  ", file length " + std::to_string(fileLength) + ")";
        return false;
    }
    if (rle) return true;  // the stream is checked as it is decoded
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

// Rows of whole bytes padded to 32-bit words, bottom-up or top-down.
void decodeUncompressed(std::span<const std::uint8_t> bytes, const BmpLayout& layout, Picture& picture) {
    const bool topDown = layout.height < 0;
    const std::uint32_t bits = layout.bitsPerPixel;
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    const std::size_t rowStride = (width * bits + 31) / 32 * 4;
    const unsigned mask = (1u << bits) - 1;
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
}

// The bit field of a channel: where its lowest bit is and how many bits it has.
struct ChannelMask {
    std::uint32_t mask = 0;
    unsigned shift = 0;
    unsigned bits = 0;
};

ChannelMask channelMask(std::uint32_t mask) {
    ChannelMask channel{mask, 0, 0};
    if (mask == 0) return channel;
    while (((mask >> channel.shift) & 1u) == 0) ++channel.shift;
    while (channel.shift + channel.bits < 32 && ((mask >> (channel.shift + channel.bits)) & 1u) != 0)
        ++channel.bits;
    return channel;
}

// The channel's value in a pixel, scaled to 0-255.
std::uint8_t channelValue(std::uint32_t pixel, const ChannelMask& channel) {
    if (channel.bits == 0) return 0;
    const std::uint32_t value = (pixel & channel.mask) >> channel.shift;
    const std::uint32_t top = (channel.bits >= 32 ? 0xFFFFFFFFu : (1u << channel.bits) - 1);
    return static_cast<std::uint8_t>((std::uint64_t{value} * 255 + top / 2) / top);
}

// A 24- or 32-bit picture, uncompressed or with bit fields, as colours.
std::optional<ColourPicture> decodeTrueColour(std::span<const std::uint8_t> bytes, const BmpLayout& layout,
                                              std::string& problem) {
    const std::uint32_t bits = layout.bitsPerPixel;
    const std::int64_t rows = layout.height < 0 ? -layout.height : layout.height;
    if (layout.width <= 0 || rows == 0 || layout.height == std::numeric_limits<std::int32_t>::min()) {
        problem = "impossible size (" + sizeText(layout.width, layout.height) + ")";
        return std::nullopt;
    }
    if (layout.width > maxPictureSide || rows > maxPictureSide) {
        problem = "larger than " + sizeText(maxPictureSide, maxPictureSide);
        return std::nullopt;
    }
    ChannelMask red = channelMask(0x00FF0000u), green = channelMask(0x0000FF00u),
                blue = channelMask(0x000000FFu), alpha = channelMask(0);
    if (layout.compression == bitFieldsOrHuffman && bits == 32 && !layout.os2) {
        // The masks follow the 40-byte header, inside a longer header or after a short one.
        const std::size_t at = fileHeaderSize + infoHeaderSize;
        if (bytes.size() < at + 12) {
            problem = "truncated (bit fields)";
            return std::nullopt;
        }
        red = channelMask(littleEndian32(&bytes[at]));
        green = channelMask(littleEndian32(&bytes[at + 4]));
        blue = channelMask(littleEndian32(&bytes[at + 8]));
        if (layout.paletteOffset >= at + 16) alpha = channelMask(littleEndian32(&bytes[at + 12]));
    } else if (layout.compression != uncompressed) {
        problem = "unsupported compression (" + compressionName(layout) + ")";
        return std::nullopt;
    }
    const std::uint64_t rowStride = (static_cast<std::uint64_t>(layout.width) * bits + 31) / 32 * 4;
    if (layout.pixelOffset > bytes.size() ||
        rowStride * static_cast<std::uint64_t>(rows) > bytes.size() - layout.pixelOffset) {
        problem = "truncated (pixel data)";
        return std::nullopt;
    }
    ColourPicture picture;
    picture.width = static_cast<std::int32_t>(layout.width);
    picture.height = static_cast<std::int32_t>(rows);
    const std::size_t width = static_cast<std::size_t>(picture.width);
    picture.pixels.resize(width * static_cast<std::size_t>(rows));
    // A plain 32-bit file's fourth byte is alpha to some editors and padding to others: it counts
    // as alpha only when some pixel sets it.
    bool anyAlpha = false;
    for (std::size_t stored = 0; stored < static_cast<std::size_t>(rows); ++stored) {
        const std::uint8_t* row = bytes.data() + layout.pixelOffset + stored * rowStride;
        const std::size_t y = layout.height < 0 ? stored : static_cast<std::size_t>(rows) - 1 - stored;
        for (std::size_t x = 0; x < width; ++x) {
            PaletteColor& out = picture.pixels[y * width + x];
            if (bits == 24) {
                out = PaletteColor{row[3 * x + 2], row[3 * x + 1], row[3 * x], 255};
                continue;
            }
            const std::uint32_t pixel = littleEndian32(row + 4 * x);
            out = PaletteColor{channelValue(pixel, red), channelValue(pixel, green), channelValue(pixel, blue),
                               layout.compression == uncompressed ? row[4 * x + 3]
                               : alpha.bits == 0                  ? std::uint8_t{255}
                                                                  : channelValue(pixel, alpha)};
            anyAlpha = anyAlpha || out.alpha != 0;
        }
    }
    if (bits == 32 && layout.compression == uncompressed && !anyAlpha)
        for (PaletteColor& pixel : picture.pixels) pixel.alpha = 255;
    return picture;
}

}  // namespace

std::optional<ColourPicture> decodeBmpColours(std::span<const std::uint8_t> bytes, std::string& problem) {
    const std::optional<BmpLayout> layout = readLayout(bytes, problem);
    if (!layout) return std::nullopt;
    if (layout->bitsPerPixel == 24 || layout->bitsPerPixel == 32) return decodeTrueColour(bytes, *layout, problem);
    problem = "unsupported bit depth (" + std::to_string(layout->bitsPerPixel) + " bits per pixel)";
    return std::nullopt;
}

bool hasBmpSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

std::optional<Picture> decodeBmp(std::span<const std::uint8_t> bytes, std::string& problem) {
    const std::optional<BmpLayout> found = readLayout(bytes, problem);
    if (!found || !checkLayout(*found, bytes.size(), problem)) return std::nullopt;
    const BmpLayout& layout = *found;

    Picture picture;
    picture.width = static_cast<std::int32_t>(layout.width);
    picture.height = static_cast<std::int32_t>(layout.height < 0 ? -layout.height : layout.height);

    const std::uint32_t colours = paletteLength(layout);
    picture.paletteSize = static_cast<std::int32_t>(colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // Entries are blue, green, red (and a reserved byte); BMP palettes carry no alpha.
        const std::size_t entry = static_cast<std::size_t>(layout.paletteOffset) + i * layout.paletteEntryBytes;
        picture.palette[i] = PaletteColor{bytes[entry + 2], bytes[entry + 1], bytes[entry], 255};
    }

    if (layout.compression == uncompressed) {
        picture.indices.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
        decodeUncompressed(bytes, layout, picture);
    } else if (!decodeBmpRle(bytes.subspan(static_cast<std::size_t>(layout.pixelOffset)), layout.bitsPerPixel,
                             static_cast<std::size_t>(picture.width), static_cast<std::size_t>(picture.height),
                             picture.indices, problem)) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace vestaro::standin
