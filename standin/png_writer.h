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

// The PNG file of the picture, as writePalettePng writes it, in memory: for a writer that makes many
// files inside a folder it replaces whole. Empty, with `problem` set, when it cannot be encoded.
std::vector<std::uint8_t> encodePalettePng(const Picture& picture, std::string& problem);

}  // namespace vestaro::standin
