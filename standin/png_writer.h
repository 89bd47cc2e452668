// Writes 8-bit palette PNG files, completely or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "picture.h"

namespace vestaro::standin {

// Writes the picture (its indices and the first max(paletteSize, highest index + 1) palette entries)
// to a temporary file beside `path`, then renames it over `path`. On failure nothing is left behind,
// `problem` says what went wrong, and false is returned.
bool writePalettePng(const std::filesystem::path& path, const Picture& picture,
                     std::string& problem);

// The PNG file of the picture in memory, for a writer that makes many small files inside a folder
// it replaces whole: compressed with a smaller window than writePalettePng's, which takes a
// quarter of the time for files a few percent larger. Empty, with `problem` set, when it cannot
// be encoded.
std::vector<std::uint8_t> encodePalettePng(const Picture& picture, std::string& problem);

}  // namespace vestaro::standin
