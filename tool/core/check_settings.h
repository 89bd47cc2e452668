// The finding codes a run accepts: named on the command line (`check --ignore`) and listed in the
// game's own settings file beside its rule file. `check` and `doctor` count findings alike by them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vestaro::tool {

// The game's own list of accepted finding codes, beside its rule file.
inline constexpr std::string_view checkSettingsPath = "OndrelPlugins/vestaro-check.json";
// A list of every finding code is a few hundred bytes; the limit only keeps a hostile file from
// being read whole.
inline constexpr std::uintmax_t maxCheckSettingsBytes = std::uintmax_t{1} << 20;

// The codes in `named` (each a comma-separated list, as --ignore takes them) and in the game's
// settings file. Throws ToolError for a code that is none or a settings file that cannot be read.
std::set<std::string> ignoredCodes(const std::vector<std::string>& named, const std::filesystem::path& gameDir);

}  // namespace vestaro::tool
