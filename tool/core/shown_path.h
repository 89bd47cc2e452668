// A path the tool works with, together with the words its messages name it by: as the user typed
// it, so that a message names what the user knows, or as shownPath writes it.
#pragma once

#include <filesystem>
#include <string>

namespace vestaro::tool {

struct ShownPath {
    std::filesystem::path path;
    std::string shown;
};

}  // namespace vestaro::tool
