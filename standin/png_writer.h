// Writes 8-bit palette PNG files, completely or not at all.
#pragma once

#include <filesystem>
#include <string>

#include "picture.h"

namespace vestaro::standin {

// Writes the picture (its indices and the first max(paletteSize, highest index + 1) palette entries)
// to a temporary file beside `path`, then renames it over `path`. On failure nothing is left behind,
// `problem` says what went wrong, and false is returned.
bool writePalettePng(const std::filesystem::path& path, const Picture& picture,
                     std::string& problem);

}  // namespace vestaro::standin
