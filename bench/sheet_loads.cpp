/*
 * Records which sheet files one wardrobe pass asks the host to load: sheetFilesOfOnePass binds a
 * copy of the host table whose loadPicture first appends the request's native path to a vector
 * reached through a file-scope pointer, then forwards to the host's own loader, and binds the
 * given table again after the pass.
 */
#include "sheet_loads.h"

#include <cstddef>
#include <string_view>

#include "compose/wardrobe_pass.h"
#include "host/host_interface.h"
#include "host/host_path.h"

namespace vestaro::bench {
namespace {

// The recording only lasts for one pass; the host's own loader does the loading.
std::vector<std::string>* recordedFiles = nullptr;
void (*hostLoadPicture)(void*, PaletteImage*, const HostString*, std::uint8_t) = nullptr;

void recordingLoadPicture(void* context, PaletteImage* image, const HostString* path,
                          std::uint8_t flag) {
    std::string_view bytes;
    // A null or empty path is recorded as the native path of an empty view.
    if (path != nullptr && path->bytes != nullptr && path->length > 0)
        bytes = std::string_view(path->bytes, static_cast<std::size_t>(path->length));
    recordedFiles->push_back(nativePath(bytes));
    hostLoadPicture(context, image, path, flag);
}

}  // namespace

std::vector<std::string> sheetFilesOfOnePass(const VestaroHostTable& host) {
    std::vector<std::string> files;
    VestaroHostTable recording = host;
    recording.loadPicture = recordingLoadPicture;
    recordedFiles = &files;
    hostLoadPicture = host.loadPicture;
    bindHost(&recording);
    applyWardrobe();
    bindHost(&host);
    recordedFiles = nullptr;
    return files;
}

}  // namespace vestaro::bench
