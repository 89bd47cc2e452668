#include "utf8_path.h"

namespace vestaro::common {

std::filesystem::path utf8Path(std::string_view text) {
    // char8_t text is read as UTF-8 on Windows and taken byte for byte elsewhere.
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace vestaro::common
