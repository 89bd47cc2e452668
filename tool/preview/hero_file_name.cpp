#include "hero_file_name.h"

namespace vestaro::tool {
namespace {

constexpr std::size_t maxNameBytes = 40;

bool refused(unsigned char c) {
    return c < 0x20 || c == 0x7f || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) !=
                                        std::string_view::npos;
}

}  // namespace

std::string heroFileStem(std::int32_t position, std::string_view heroName, std::int32_t heroId) {
    std::string name;
    for (const char c : heroName) name += refused(static_cast<unsigned char>(c)) ? '_' : c;
    if (name.size() > maxNameBytes) {
        std::size_t end = maxNameBytes;
        // Back up over UTF-8 continuation bytes, so that no character is cut in two.
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) --end;
        name.resize(end);
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    if (name.empty()) name = "hero" + std::to_string(heroId);
    return std::to_string(position) + "-" + name;
}

}  // namespace vestaro::tool
