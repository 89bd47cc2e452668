// Putting a repaired rule file in the original's place without ever losing the original: it is
// kept beside as `<name>.bak` (never overwritten: the first free name of `<name>.bak`,
// `<name>.2.bak`... is taken), and the repair is written beside and then swapped in whole, so that
// the plug-in never finds half a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vestaro::tool {

// The names tried for the original's copy, in order.
inline constexpr int backupNameCount = 99;
std::filesystem::path backupName(const std::filesystem::path& ruleFile, int attempt);

// Keeps `original` (the bytes the repair was made from) as the backup, then replaces the rule file
// with `repaired`; returns the backup's path. Throws ToolError, with the rule file as it was and no
// file of the repair left behind, when the rule file changed since it was read, when every backup
// name is taken, or when a file cannot be written.
std::filesystem::path replaceWithRepair(const std::filesystem::path& ruleFile, std::string_view original,
                                        const std::string& repaired);

}  // namespace vestaro::tool
