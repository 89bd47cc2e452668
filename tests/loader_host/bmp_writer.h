// Writes 8-bit palette BMP files, the pose sheet format the loader host reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vestaro::loaderhost {

struct IndexedPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> indices;  // width * height, row-major, row 0 first
};

// An uncompressed 8-bit BMP with a 40-byte info header and a 256-entry grey palette; rows are
// stored bottom-up unless `topDown`. Throws std::runtime_error naming the file when it cannot be
// written.
void writeBmp(const std::filesystem::path& file, const IndexedPicture& picture, bool topDown = false);

}  // namespace vestaro::loaderhost
