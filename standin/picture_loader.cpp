#include "picture_loader.h"

#include <cstdint>
#include <utility>

#include "bmp_reader.h"
#include "byte_order.h"
#include "file_bytes.h"
#include "png_reader.h"

namespace vestaro::standin {
namespace {

// The largest file a picture within the pixel limit needs, with room to spare: an uncompressed
// 8-bit BMP of the most pixels is 16 MiB, a PNG stored without compression a little more. A longer
// file (a sparse file, say) is not read at all.
constexpr std::uintmax_t maxPictureFileBytes = std::uintmax_t{64} << 20;

using common::bigEndian32;
using common::littleEndian16;
using common::littleEndian32;

// The width and height the file's header declares, when it is long enough to hold them; the
// decoders check everything else.
struct DeclaredSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

std::optional<DeclaredSize> declaredSize(std::span<const std::uint8_t> bytes) {
    if (hasPngSignature(bytes)) {
        // The header chunk comes first: length, "IHDR", width, height.
        if (bytes.size() < 24 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
            bytes[15] != 'R')
            return std::nullopt;
        return DeclaredSize{bigEndian32(&bytes[16]), bigEndian32(&bytes[20])};
    }
    if (hasBmpSignature(bytes) && bytes.size() >= 26) {
        const std::uint32_t headerSize = littleEndian32(&bytes[14]);
        if (headerSize == 12)  // OS/2 1.x: 16-bit sizes
            return DeclaredSize{littleEndian16(&bytes[18]), littleEndian16(&bytes[20])};
        // Every later header: signed 32-bit sizes, a negative height for rows stored top-down.
        const auto height = std::int64_t{static_cast<std::int32_t>(littleEndian32(&bytes[22]))};
        return DeclaredSize{static_cast<std::int32_t>(littleEndian32(&bytes[18])),
                            height < 0 ? -height : height};
    }
    return std::nullopt;
}

std::string withThousands(std::int64_t value) {
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// The picture in the bytes, recognised by signature, into `picture`.
bool decodePictureInto(std::span<const std::uint8_t> bytes, Picture& picture,
                       std::string& problem) {
    if (const std::optional<DeclaredSize> size = declaredSize(bytes);
        size && size->width > 0 && size->height > 0 && size->width <= maxPictureSide &&
        size->height <= maxPictureSide && size->width * size->height > maxPicturePixels) {
        // Past either side limit the decoders say so themselves.
        problem = "too large: " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                  " pixels (" + withThousands(size->width * size->height) +
                  "), more than the " + withThousands(maxPicturePixels) +
                  " (" +
                  std::to_string(maxPictureSquareSide) + " x " + std::to_string(maxPictureSquareSide) +
                  ") a picture may have";
        return false;
    }
    if (hasPngSignature(bytes)) return decodePngInto(bytes, picture, problem);
    if (hasBmpSignature(bytes)) {
        std::optional<Picture> decoded = decodeBmp(bytes, problem);
        if (!decoded) return false;
        picture = std::move(*decoded);
        return true;
    }
    problem = bytes.empty() ? "unknown format (empty file)"
                            : "unknown format (neither a PNG nor a BMP signature)";
    return false;
}

// Each pixel's colour from the palette; an index past the palette is black, opaque, as the entries
// a file leaves undefined.
ColourPicture coloursOf(Picture picture) {
    ColourPicture colours;
    colours.width = picture.width;
    colours.height = picture.height;
    colours.pixels.reserve(picture.indices.size());
    for (const std::uint8_t index : picture.indices) colours.pixels.push_back(picture.palette[index]);
    colours.indexed = std::move(picture);
    return colours;
}

// True colour is told from a palette by the bits per pixel at byte 28 of a Windows or OS/2 2.x
// header; an OS/2 1.x header (12 bytes) keeps them at byte 24.
bool isTrueColourBmp(std::span<const std::uint8_t> bytes) {
    if (!hasBmpSignature(bytes) || bytes.size() < 30) return false;
    const std::size_t at = littleEndian32(&bytes[14]) == 12 ? 24 : 28;
    const unsigned bits = littleEndian16(&bytes[at]);
    return bits == 24 || bits == 32;
}

}  // namespace

std::optional<ColourPicture> decodeColourPictureFile(const std::filesystem::path& path, std::string& problem) {
    const std::string name = path.string();
    std::string bytes;
    if (!common::readFileBytes(path, maxPictureFileBytes, bytes, problem)) {
        problem = "cannot read " + name + ": " + problem;
        return std::nullopt;
    }
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    std::optional<ColourPicture> colours;
    const bool truePng = hasPngSignature(view) && !isPalettePng(view);
    if (truePng || isTrueColourBmp(view)) {
        // The pixel limit is checked on the declared size, as for a palette picture.
        Picture sizeOnly;
        if (const std::optional<DeclaredSize> size = declaredSize(view);
            size && size->width * size->height > maxPicturePixels) {
            decodePictureInto(view, sizeOnly, problem);
        } else {
            colours = truePng ? decodePngColours(view, problem) : decodeBmpColours(view, problem);
        }
    } else if (Picture picture; decodePictureInto(view, picture, problem)) {
        colours = coloursOf(std::move(picture));
    }
    if (!colours) problem = name + ": " + problem;
    return colours;
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, std::string& problem) {
    Picture picture;
    if (!decodePictureInto(bytes, picture, problem)) return std::nullopt;
    return picture;
}

std::optional<Picture> decodePictureFile(const std::filesystem::path& path, std::string& problem) {
    Picture picture;
    if (!decodePictureFileInto(path, picture, problem)) return std::nullopt;
    return picture;
}

bool decodePictureFileInto(const std::filesystem::path& path, Picture& picture,
                           std::string& problem) {
    const std::string name = path.string();
    std::string bytes;
    if (!common::readFileBytes(path, maxPictureFileBytes, bytes, problem)) {
        problem = "cannot read " + name + ": " + problem;
        return false;
    }
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    if (!decodePictureInto(view, picture, problem)) {
        problem = name + ": " + problem;
        return false;
    }
    return true;
}

}  // namespace vestaro::standin
