// Decodes palette PNG files (every bit depth, interlaced too) and palette BMP files (plain or RLE).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "picture.h"

namespace vestaro::standin {

// Decodes a picture from its bytes, recognised by signature. On failure returns nothing and puts
// into `problem` what is wrong, as a short phrase ("not a palette image (true colour)",
// "truncated", "larger than 16384 x 16384", "unknown format", ...).
std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, std::string& problem);

// Reads and decodes a file; `problem` also covers files that cannot be read, and always names the
// file ("<file>: truncated (palette)", "cannot read <file>: No such file or directory").
std::optional<Picture> decodePictureFile(const std::filesystem::path& path, std::string& problem);

// As decodePictureFile, into `picture`: a PNG of eight bits per index is decoded straight into its
// pixel vector, which keeps the room it already has, so loading pictures of one size again and
// again allocates none for them. On failure returns false with `problem` set; the picture's size
// and palette are then as they were, its pixel vector may hold anything.
bool decodePictureFileInto(const std::filesystem::path& path, Picture& picture,
                           std::string& problem);

// Reads and decodes a picture of any colour type into colours: a palette PNG or BMP keeps its
// indices and palette too; true-colour PNGs (any colour type and depth) and BMPs (24 or 32 bits)
// are read under the same limits. `problem` names the file, as decodePictureFile's.
std::optional<ColourPicture> decodeColourPictureFile(const std::filesystem::path& path, std::string& problem);

}  // namespace vestaro::standin
