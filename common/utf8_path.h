// Names are UTF-8 text in the tool and the stand-in host on every platform: arguments, game.json,
// the names the module hands the host. A path is made from such text, and text from a path, here
// alone: on Windows the standard library reads a narrow string given to a path in the C runtime's
// locale, not as UTF-8, so "Jörg" would become another name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vestaro::common {

// The path that UTF-8 `text` names. Elsewhere than on Windows the bytes are the name, as they are.
std::filesystem::path utf8Path(std::string_view text);

// The path's name as UTF-8 text (the inverse of utf8Path).
std::string utf8Text(const std::filesystem::path& path);

}  // namespace vestaro::common
