/*
 * Builds the whole pose dump in memory through LoaderHost::partyMember, then writes it to a side
 * file named after the target with ".partial" added, and renames that file over the target. If
 * either the write or the rename fails, the side file is removed before the error is thrown, so
 * nothing stays behind next to the target.
 */
#include "pose_dump.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vestaro::loaderhost {

void writePoseDump(const LoaderHost& host, const std::filesystem::path& file) {
    std::string bytes;
    for (std::int32_t position = 0; position < VESTARO_PARTY_SIZE; ++position) {
        const HeroRecord* hero = host.partyMember(position);
        if (hero == nullptr) {
            bytes += "position " + std::to_string(position) + " empty\n";
            continue;
        }
        bytes += "position " + std::to_string(position) + " hero " + std::to_string(hero->heroId) + "\n";
        for (std::int32_t k = 0; k < VESTARO_POSE_IMAGE_COUNT; ++k) {
            const PaletteImage* image = hero->poseImages[k];
            if (image == nullptr) {
                bytes += "image " + std::to_string(k) + " none\n";
                continue;
            }
            bytes += "image " + std::to_string(k) + " " + std::to_string(image->width) + " x " +
                     std::to_string(image->height) + "\n";
            // An image with null pixels or a size that is not positive still gets its header line
            // and line break, but no pixel bytes.
            if (image->pixels != nullptr && image->width > 0 && image->height > 0)
                bytes.append(reinterpret_cast<const char*>(image->pixels),
                             static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
            // The pixel bytes before this line break can themselves be 0x0A, so a reader must
            // count W * H bytes rather than split the dump on lines.
            bytes += "\n";
        }
    }

    std::filesystem::path partial = file;
    // += appends to the file name, so "dump.bin" becomes "dump.bin.partial".
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            // Cleanup errors are ignored so that the write failure is the error reported.
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error(file.string() + ": cannot write the pose dump; check the folder");
        }
    }
    std::error_code error;
    // This overload reports failure through error instead of throwing, which leaves room to remove
    // the side file first.
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw std::runtime_error(file.string() + ": cannot put the pose dump in place (" + error.message() + ")");
    }
}

}  // namespace vestaro::loaderhost
