// Any bytes as a picture file: decoding either refuses with a reason or gives a consistent picture.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "picture_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto picture = vestaro::standin::decodePicture(std::span(data, size), problem);
    if (!picture) {
        if (problem.empty()) std::abort();
        return 0;
    }
    const bool consistent =
        picture->width > 0 && picture->height > 0 &&
        picture->width <= vestaro::standin::maxPictureSide &&
        picture->height <= vestaro::standin::maxPictureSide &&
        std::int64_t{picture->width} * picture->height <= vestaro::standin::maxPicturePixels &&
        picture->indices.size() ==
            static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) &&
        picture->paletteSize >= 0 && picture->paletteSize <= 256;
    if (!consistent) std::abort();
    return 0;
}
