// Opens the report in the desktop's default browser: xdg-open on Linux, the shell's "open" verb
// (what `start` does) on Windows.
#pragma once

#include <filesystem>
#include <string>

namespace vestaro::tool {

// Empty when the browser was asked to open the file; otherwise what went wrong, in a sentence.
std::string openInBrowser(const std::filesystem::path& file);

}  // namespace vestaro::tool
