// Host paths are relative and use the backslash as separator.
#pragma once

#include <string>
#include <string_view>

namespace vestaro {

// The path as this platform's file functions take it: on Windows unchanged, elsewhere with each
// backslash turned into the platform's separator.
std::string nativePath(std::string_view hostPath);

}  // namespace vestaro
