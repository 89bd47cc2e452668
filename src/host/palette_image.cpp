#include "host/palette_image.h"

#include <cstring>

#include "host/host_interface.h"

namespace vestaro {

void clear(PaletteImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.pixels == nullptr) return;
    std::memset(image.pixels, 0,
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
}

void blit(PaletteImage& destination, std::int32_t x, std::int32_t y, const PaletteImage& source,
          std::int32_t srcX, std::int32_t srcY, std::int32_t width, std::int32_t height,
          std::uint8_t mask) {
    if (width <= 0 || height <= 0) return;
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* from = pixelAt(source, srcX, srcY + r);
        std::uint8_t* to = pixelAt(destination, x, y + r);
        // A select rather than a branch, so the compiler can vectorise the row.
        for (std::int32_t c = 0; c < width; ++c) {
            const std::uint8_t s = from[c];
            to[c] = s == mask ? to[c] : s;
        }
    }
}

void loadFile(PaletteImage& image, std::string_view path, bool firstFlag, bool secondFlag) {
    image.loadSetting = secondFlag ? 1 : 0;
    HostString* hostPath = toHostString(path);
    loadPicture(image, hostPath, firstFlag);
    releaseHostString(hostPath);
}

}  // namespace vestaro
