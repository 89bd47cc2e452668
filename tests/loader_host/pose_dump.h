// The party's pose images as one file, so that two runs can be compared byte for byte.
#pragma once

#include <filesystem>

#include "loader_host.h"

namespace vestaro::loaderhost {

// For each party position 0..3 a line "position P hero H" (or "position P empty"), then for each of
// the hero's 64 pose images a line "image K W x H" followed by its W * H palette indices and a line
// break (or a line "image K none"). Written to a side file first and renamed into place, so a failed
// run leaves no half-written dump. Throws std::runtime_error naming the file on failure.
void writePoseDump(const LoaderHost& host, const std::filesystem::path& file);

}  // namespace vestaro::loaderhost
