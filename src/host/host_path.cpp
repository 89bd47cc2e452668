/*
 * Turns host paths, which use backslashes, into native paths; only non-Windows builds rewrite
 * them.
 */
#include "host/host_path.h"

#include <algorithm>

namespace vestaro {

std::string nativePath(std::string_view hostPath) {
    std::string path(hostPath);
#if !defined(_WIN32)
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

}  // namespace vestaro
