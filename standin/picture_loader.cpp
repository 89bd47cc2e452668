#include "picture_loader.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

#include "bmp_reader.h"
#include "png_reader.h"

namespace vestaro::standin {
namespace {

// No picture within the size limit comes near this; a longer file is not read into memory at all.
constexpr std::uintmax_t maxPictureFileBytes = std::uintmax_t{1} << 30;

}  // namespace

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, std::string& problem) {
    if (hasPngSignature(bytes)) return decodePng(bytes, problem);
    if (hasBmpSignature(bytes)) return decodeBmp(bytes, problem);
    problem = bytes.empty() ? "unknown format (empty file)"
                            : "unknown format (neither a PNG nor a BMP signature)";
    return std::nullopt;
}

std::optional<Picture> decodePictureFile(const std::filesystem::path& path, std::string& problem) {
    const std::string name = path.string();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        problem = "cannot read " + name + ": it is a folder";
        return std::nullopt;
    }
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (error) {
        problem = "cannot read " + name + ": " + error.message();
        return std::nullopt;
    }
    if (length > maxPictureFileBytes) {
        problem = "cannot read " + name + ": too large for a picture (" + std::to_string(length) +
                  " bytes)";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        problem = "cannot read " + name + ": " +
                  (errno != 0 ? std::generic_category().message(errno) : std::string("cannot open"));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        problem = "cannot read " + name + ": the file ended early";
        return std::nullopt;
    }
    std::optional<Picture> picture = decodePicture(bytes, problem);
    if (!picture) problem = name + ": " + problem;
    return picture;
}

}  // namespace vestaro::standin
