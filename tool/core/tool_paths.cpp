#include "core/tool_paths.h"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace vestaro::tool {

namespace fs = std::filesystem;

#if defined(_WIN32)
const char* const moduleFileName = "vestaro.dll";

fs::path executablePath() {
    // Long enough for any path Windows hands out; a longer one is cut short and reported as unknown.
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return {};
    buffer.resize(length);
    return fs::path(buffer);
}
#else
const char* const moduleFileName = "vestaro.so";

fs::path executablePath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}
#endif

fs::path executableDirectory() { return executablePath().parent_path(); }

std::vector<fs::path> moduleCandidates() {
    const fs::path dir = executableDirectory();
    if (dir.empty()) return {};
    std::vector<fs::path> candidates{dir / moduleFileName};
#if defined(VESTARO_INSTALLED_MODULE_DIR)
    // An installation in the system's own layout: the module in its library folder.
    candidates.push_back((dir / VESTARO_INSTALLED_MODULE_DIR / moduleFileName).lexically_normal());
#endif
    return candidates;
}

std::vector<fs::path> demoGameCandidates() {
    std::vector<fs::path> candidates;
    const fs::path dir = executableDirectory();
    if (!dir.empty()) candidates.push_back(dir / "demo");  // an unpacked package
#if defined(VESTARO_SOURCE_DEMO_DIR)
    candidates.push_back(VESTARO_SOURCE_DEMO_DIR);  // a build in the source tree
#endif
#if defined(VESTARO_INSTALLED_DEMO_DIR)
    if (!dir.empty()) candidates.push_back((dir / VESTARO_INSTALLED_DEMO_DIR).lexically_normal());
#endif
    return candidates;
}

std::vector<fs::path> documentCandidates(std::string_view name) {
    std::vector<fs::path> candidates;
    const fs::path dir = executableDirectory();
    if (!dir.empty()) candidates.push_back(dir / "docs" / name);
#if defined(VESTARO_SOURCE_DOCS_DIR)
    candidates.push_back(fs::path(VESTARO_SOURCE_DOCS_DIR) / name);
#endif
#if defined(VESTARO_INSTALLED_DOCS_DIR)
    if (!dir.empty()) candidates.push_back((dir / VESTARO_INSTALLED_DOCS_DIR / name).lexically_normal());
#endif
    return candidates;
}

std::string documentPath(std::string_view name) {
    const fs::path found = firstExisting(documentCandidates(name));
    return found.empty() ? "docs/" + std::string(name) : shownPath(found);
}

fs::path firstExisting(const std::vector<fs::path>& candidates) {
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::exists(candidate, error)) return candidate;
    }
    return {};
}

std::string shownPath(const fs::path& path) {
    fs::path shown = path;
    // UTF-8 on every platform, as the game's own names are: printable() keeps it as it is.
    const std::u8string text = shown.make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace vestaro::tool
