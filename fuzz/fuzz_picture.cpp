// Any bytes as a picture file: decoding either refuses with a reason or gives a consistent picture.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "byte_order.h"
#include "picture_loader.h"

namespace {

using vestaro::common::littleEndian32;

// An RLE picture of more pixels than this is not decoded here. A few bytes of RLE can declare a
// sound picture of up to 16384 x 16384 pixels, and zeroing that much memory under the sanitizers
// costs up to a second a run: the fuzzer finds such files within seconds and then ran at about 300
// inputs a second instead of thousands. Each side still reaches 16384 pixels, files past the size
// limits still go to the decoder, and so do all other formats, whose pixels are bounded by the
// length of the input.
constexpr std::uint64_t maxFuzzedRlePixels = std::uint64_t{1} << 18;

bool isLargeRlePicture(const std::uint8_t* data, std::size_t size) {
    if (size < 50 || data[0] != 'B' || data[1] != 'M' || littleEndian32(data + 14) < 20) return false;
    const std::uint32_t compression = littleEndian32(data + 30);
    if (compression != 1 && compression != 2) return false;
    const std::int64_t width = static_cast<std::int32_t>(littleEndian32(data + 18));
    const std::int64_t height = static_cast<std::int32_t>(littleEndian32(data + 22));
    const std::int64_t side = vestaro::standin::maxPictureSide;
    return width > 0 && width <= side && height > 0 && height <= side &&
           static_cast<std::uint64_t>(width * height) > maxFuzzedRlePixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (isLargeRlePicture(data, size)) return 0;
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
