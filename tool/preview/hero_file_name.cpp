#include "preview/hero_file_name.h"

#include "printable_text.h"

namespace vestaro::tool {
namespace {

constexpr std::size_t maxNameBytes = 40;

bool refused(char c) { return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos; }

}  // namespace

std::string heroFileStem(std::int32_t position, std::string_view heroName, std::int32_t heroId) {
    // A byte printable() would escape (a control character, broken UTF-8) is "_" too, so that the
    // report page names the file exactly as it is.
    std::string name;
    for (std::size_t at = 0; at < heroName.size();) {
        const std::size_t length = common::keptCharacterLength(heroName, at);
        if (length == 0 || (length == 1 && refused(heroName[at]))) {
            name += '_';
            ++at;
        } else {
            name.append(heroName.substr(at, length));
            at += length;
        }
    }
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
