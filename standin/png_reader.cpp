#include "png_reader.h"

#include <spng.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "byte_order.h"
#include "spng_context.h"

namespace vestaro::standin {
namespace {

constexpr std::array<std::uint8_t, 8> pngSignature{137, 80, 78, 71, 13, 10, 26, 10};

// The end chunk is always these twelve bytes (empty, type "IEND", its CRC). libspng stops once it
// has read the chunk's type, so a file cut inside its CRC is caught here.
constexpr std::array<std::uint8_t, 12> endChunk{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// Deflate yields at most 1032 bytes per input byte, so a file too short to hold the image data its
// header claims is refused before room for that data is allocated.
constexpr std::uint64_t maxInflateRatio = 1032;

// Ancillary chunks (text, profiles) are never used here, but libspng reads them; the bound keeps a
// compressed text or profile chunk from inflating into a great deal of memory and time.
constexpr std::size_t maxChunkCache = std::size_t{16} << 20;


const char* colourTypeName(std::uint8_t colourType) {
    switch (colourType) {
        case SPNG_COLOR_TYPE_GRAYSCALE: return "greyscale";
        case SPNG_COLOR_TYPE_TRUECOLOR: return "true colour";
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: return "greyscale with alpha";
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: return "true colour with alpha";
        default: return "unknown colour type";
    }
}

std::string damaged(int error) {
    const bool cutShort = error == SPNG_IO_EOF || error == SPNG_EIDAT_TOO_SHORT;
    return std::string(cutShort ? "truncated (" : "damaged PNG (") + spng_strerror(error) + ")";
}

// Names what made libspng stop at its chunk limits: the compressed text or profile chunk that is
// largest in the file (the one that most likely unpacks past the limit), with its stored size.
std::string chunkLimitProblem(std::span<const std::uint8_t> bytes) {
    std::string largestType;
    std::uint64_t largestLength = 0;
    for (std::uint64_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = common::bigEndian32(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        if ((type == "zTXt" || type == "iTXt" || type == "iCCP") && length >= largestLength) {
            largestType = type;
            largestLength = length;
        }
        at += std::uint64_t{12} + length;
    }
    const std::string limit = std::to_string(maxChunkCache >> 20) + " MB";
    if (largestType.empty())
        return "damaged PNG (its text and other extra chunks take more than " + limit + ")";
    const std::string what = largestType == "iCCP" ? "colour profile" : "compressed text";
    return "damaged PNG (a " + what + " chunk, " + largestType + ", of " +
           std::to_string(largestLength) + " bytes unpacks to more than " + limit +
           ": a decompression bomb; save the sheet without text or colour profile)";
}

std::string sizeText(std::uint32_t width, std::uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Spreads packed rows of 1, 2, 4 or 8 bits per index (leftmost pixel in the high bits) into one
// byte per pixel.
void unpackIndices(const std::vector<std::uint8_t>& packed, std::uint32_t width,
                   std::uint32_t height, unsigned bitDepth, std::vector<std::uint8_t>& indices) {
    indices.resize(std::size_t{width} * height);
    const std::size_t rowBytes = (std::size_t{width} * bitDepth + 7) / 8;
    const unsigned mask = (1u << bitDepth) - 1;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = packed.data() + y * rowBytes;
        std::uint8_t* out = indices.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t bit = x * bitDepth;
            const unsigned shift = 8 - bitDepth - static_cast<unsigned>(bit % 8);
            out[x] = static_cast<std::uint8_t>((row[bit / 8] >> shift) & mask);
        }
    }
}

// Sets up a decoder over the bytes with the limits every PNG is read under, and reads its header.
// On failure gives null with `problem` set.
SpngContext openPng(std::span<const std::uint8_t> bytes, spng_ihdr& header, std::string& problem) {
    SpngContext context(spng_ctx_new(0));
    if (!context) {
        problem = "out of memory";
        return nullptr;
    }
    spng_ctx* ctx = context.get();
    int error = spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (error == 0) error = spng_set_image_limits(ctx, maxPictureSide, maxPictureSide);
    // No chunk is longer than the file; libspng takes chunk limits up to 2^31 - 1 and no larger
    // than the cache limit.
    const std::size_t chunkLimit = std::min<std::size_t>(bytes.size(), 0x7FFFFFFF);
    if (error == 0) error = spng_set_chunk_limits(ctx, chunkLimit, std::max(chunkLimit, maxChunkCache));
    if (error == 0) error = spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    if (error != 0) {
        problem = std::string("cannot set up the PNG decoder (") + spng_strerror(error) + ")";
        return nullptr;
    }

    error = spng_get_ihdr(ctx, &header);
    if (error == SPNG_EUSER_WIDTH || error == SPNG_EUSER_HEIGHT) {
        problem = "larger than " + sizeText(maxPictureSide, maxPictureSide);
        return nullptr;
    }
    if (error == SPNG_ECHUNK_LIMITS) {
        problem = chunkLimitProblem(bytes);
        return nullptr;
    }
    if (error != 0) {
        problem = damaged(error);
        return nullptr;
    }
    return context;
}

// Refuses a file too short to hold the image data its header claims, or cut before its end chunk,
// before room for that data is allocated.
bool holdsItsImageData(spng_ctx* ctx, const spng_ihdr& header, std::span<const std::uint8_t> bytes,
                       std::string& problem) {
    std::size_t packedSize = 0;
    const int error = spng_decoded_image_size(ctx, SPNG_FMT_PNG, &packedSize);
    if (error != 0) {
        problem = damaged(error);
        return false;
    }
    if (packedSize > std::uint64_t{bytes.size()} * maxInflateRatio) {
        problem = "truncated (too little image data for " + sizeText(header.width, header.height) + ")";
        return false;
    }
    if (std::search(bytes.begin(), bytes.end(), endChunk.begin(), endChunk.begin() + 8) ==
        bytes.end()) {
        problem = "truncated (no end chunk)";
        return false;
    }
    return true;
}

}  // namespace

bool hasPngSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= pngSignature.size() &&
           std::equal(pngSignature.begin(), pngSignature.end(), bytes.begin());
}

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes, std::string& problem) {
    Picture picture;
    if (!decodePngInto(bytes, picture, problem)) return std::nullopt;
    return picture;
}

bool isPalettePng(std::span<const std::uint8_t> bytes) {
    // The colour type is byte 25: after the signature, the chunk's length and type, and the
    // header's width, height and bit depth.
    return hasPngSignature(bytes) && bytes.size() > 25 && bytes[25] == SPNG_COLOR_TYPE_INDEXED;
}

std::optional<ColourPicture> decodePngColours(std::span<const std::uint8_t> bytes, std::string& problem) {
    spng_ihdr header{};
    const SpngContext context = openPng(bytes, header, problem);
    if (!context || !holdsItsImageData(context.get(), header, bytes, problem)) return std::nullopt;
    std::size_t size = 0;
    int error = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size);
    if (error == 0 && size != std::size_t{header.width} * header.height * sizeof(PaletteColor)) {
        problem = "damaged PNG (unexpected image size for " + sizeText(header.width, header.height) + ")";
        return std::nullopt;
    }
    ColourPicture picture;
    picture.width = static_cast<std::int32_t>(header.width);
    picture.height = static_cast<std::int32_t>(header.height);
    picture.pixels.resize(std::size_t{header.width} * header.height);
    // Red, green, blue, alpha bytes, as PaletteColor lays them out; a tRNS colour becomes clear.
    static_assert(sizeof(PaletteColor) == 4, "four bytes per pixel");
    if (error == 0)
        error = spng_decode_image(context.get(), picture.pixels.data(), size, SPNG_FMT_RGBA8,
                                  SPNG_DECODE_TRNS);
    if (error == 0) error = spng_decode_chunks(context.get());
    if (error == SPNG_ECHUNK_LIMITS) {
        problem = chunkLimitProblem(bytes);
        return std::nullopt;
    }
    if (error != 0) {
        problem = damaged(error);
        return std::nullopt;
    }
    if (std::search(bytes.begin(), bytes.end(), endChunk.begin(), endChunk.end()) == bytes.end()) {
        problem = "truncated (end chunk incomplete)";
        return std::nullopt;
    }
    return picture;
}

bool decodePngInto(std::span<const std::uint8_t> bytes, Picture& picture, std::string& problem) {
    spng_ihdr header{};
    const SpngContext context = openPng(bytes, header, problem);
    if (!context) return false;
    spng_ctx* ctx = context.get();
    if (header.color_type != SPNG_COLOR_TYPE_INDEXED) {
        problem = std::string("not a palette image (") + colourTypeName(header.color_type) + ")";
        return false;
    }

    // A file cut short is refused before its image data is decoded, which takes long for a large
    // picture.
    if (!holdsItsImageData(ctx, header, bytes, problem)) return false;
    std::size_t packedSize = 0;
    int error = spng_decoded_image_size(ctx, SPNG_FMT_PNG, &packedSize);
    const std::uint64_t rowBytes = (std::uint64_t{header.width} * header.bit_depth + 7) / 8;
    if (error != 0 || packedSize != rowBytes * header.height) {
        problem = "damaged PNG (unexpected image size for " + sizeText(header.width, header.height) + ")";
        return false;
    }

    // Eight-bit indices need no unpacking: they are decoded straight into the picture.
    std::vector<std::uint8_t> packed;
    std::vector<std::uint8_t>& decoded = header.bit_depth == 8 ? picture.indices : packed;
    decoded.resize(packedSize);
    error = spng_decode_image(ctx, decoded.data(), decoded.size(), SPNG_FMT_PNG, 0);
    // Reading on to the end catches damage in the chunks after the image data as well.
    if (error == 0) error = spng_decode_chunks(ctx);
    if (error == SPNG_ECHUNK_LIMITS) {
        problem = chunkLimitProblem(bytes);
        return false;
    }
    if (error != 0) {
        problem = damaged(error);
        return false;
    }
    if (std::search(bytes.begin(), bytes.end(), endChunk.begin(), endChunk.end()) == bytes.end()) {
        problem = "truncated (end chunk incomplete)";
        return false;
    }

    spng_plte plte{};
    error = spng_get_plte(ctx, &plte);
    if (error != 0) {
        problem = error == SPNG_ECHUNKAVAIL ? std::string("damaged PNG (no palette)") : damaged(error);
        return false;
    }
    spng_trns trns{};
    error = spng_get_trns(ctx, &trns);
    if (error != 0 && error != SPNG_ECHUNKAVAIL) {
        problem = damaged(error);
        return false;
    }
    const std::uint32_t alphaCount = error == 0 ? trns.n_type3_entries : 0;

    if (header.bit_depth != 8)
        unpackIndices(packed, header.width, header.height, header.bit_depth, picture.indices);
    picture.width = static_cast<std::int32_t>(header.width);
    picture.height = static_cast<std::int32_t>(header.height);
    const std::uint32_t paletteSize = std::min<std::uint32_t>(plte.n_entries, VESTARO_PALETTE_SIZE);
    picture.paletteSize = static_cast<std::int32_t>(paletteSize);
    // Every entry is written: the picture may hold an earlier, longer palette.
    picture.palette = opaqueBlackPalette();
    for (std::uint32_t i = 0; i < paletteSize; ++i) {
        const spng_plte_entry& entry = plte.entries[i];
        const std::uint8_t alpha = i < alphaCount ? trns.type3_alpha[i] : 255;
        picture.palette[i] = PaletteColor{entry.red, entry.green, entry.blue, alpha};
    }
    return true;
}

}  // namespace vestaro::standin
