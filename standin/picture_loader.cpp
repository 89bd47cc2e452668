#include "picture_loader.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "bmp_reader.h"
#include "png_reader.h"

namespace vestaro::standin {
namespace {

// No picture within the size limit comes near this; a longer file is not read into memory at all.
constexpr std::uintmax_t maxPictureFileBytes = std::uintmax_t{1} << 30;

// The picture in the bytes, recognised by signature, into `picture`.
bool decodePictureInto(std::span<const std::uint8_t> bytes, Picture& picture,
                       std::string& problem) {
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

}  // namespace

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
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        problem = "cannot read " + name + ": it is a folder";
        return false;
    }
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (error) {
        problem = "cannot read " + name + ": " + error.message();
        return false;
    }
    if (length > maxPictureFileBytes) {
        problem = "cannot read " + name + ": too large for a picture (" + std::to_string(length) +
                  " bytes)";
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        problem = "cannot read " + name + ": " +
                  (errno != 0 ? std::generic_category().message(errno) : std::string("cannot open"));
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        problem = "cannot read " + name + ": the file ended early";
        return false;
    }
    if (!decodePictureInto(bytes, picture, problem)) {
        problem = name + ": " + problem;
        return false;
    }
    return true;
}

}  // namespace vestaro::standin
