#include "core/sheet_place.h"

#include <system_error>

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Whether `inner`, both paths made whole, lies within `outer`.
bool within(const fs::path& inner, const fs::path& outer) {
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

SheetWhere sheetWhere(std::string_view name, const fs::path& file, const fs::path& gameDir) {
    if (!name.empty() && (isSeparator(name.front()) || name.find(':') != std::string_view::npos))
        return {SheetPlace::rooted, {}};
    // Walked part by part as the host's path is: below the sheet folder is out of it.
    int depth = 0;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return {SheetPlace::climbsOut, {}};
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    if (file.empty()) return {};
    std::error_code error;
    const fs::path real = fs::canonical(file, error);
    if (error) return {};
    const fs::path game = fs::canonical(gameDir, error);
    if (error || within(real, game)) return {};
    // As UTF-8: the target's name need not fit the code page a Windows path converts to.
    const std::u8string target = real.u8string();
    return {SheetPlace::linkedOutside, std::string(target.begin(), target.end())};
}

}  // namespace vestaro::tool
