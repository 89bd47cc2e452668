/*
 * Finds files relative to the running executable, through the /proc/self/exe link, and offers
 * ordered candidate lists from which firstExisting picks the first path that exists.
 */
#include "tool_paths.h"

#include <system_error>

namespace vestaro::tool {

std::filesystem::path executableDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the result is an empty path, and moduleCandidates then returns
    // no candidates.
    return error ? std::filesystem::path() : self.parent_path();
}

std::vector<std::filesystem::path> moduleCandidates() {
    const std::filesystem::path dir = executableDirectory();
    if (dir.empty()) return {};
    // lexically_normal folds the ".." so that messages show a clean path.
    return {dir / "vestaro.so", (dir / ".." / "lib" / "vestaro" / "vestaro.so").lexically_normal()};
}

std::vector<std::filesystem::path> demoGameCandidates() {
    // The source tree's demo folder is always the first candidate.
    std::vector<std::filesystem::path> candidates{VESTARO_SOURCE_DEMO_DIR};
    if (const std::filesystem::path dir = executableDirectory(); !dir.empty())
        candidates.push_back((dir / ".." / "share" / "vestaro" / "demo").lexically_normal());
    return candidates;
}

std::filesystem::path firstExisting(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        // A path whose existence cannot be checked counts as missing. With no match the result is
        // an empty path.
        if (std::filesystem::exists(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace vestaro::tool
