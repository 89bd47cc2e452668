// Putting a repaired rule file in the original's place without ever losing the original: it is
// kept beside as `<name>.bak` (never overwritten: the first free name of `<name>.bak`,
// `<name>.2.bak`... is taken) with the original's permissions, and the repair is written beside
// and then swapped in whole, so that the plug-in never finds half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/shown_path.h"

namespace vestaro::tool {

// The names tried for the original's copy, in order.
inline constexpr int backupNameCount = 99;
std::filesystem::path backupName(const std::filesystem::path& ruleFile, int attempt);

// Where the process `processId` writes the repair before it takes the rule file's place.
std::filesystem::path stagedName(const std::filesystem::path& ruleFile, std::uint64_t processId);

// Keeps `original` (the bytes the repair was made from) as the backup, then replaces the rule file
// with `repaired`; returns the backup, shown as the user finds it: beside the rule file as
// `ruleFile.shown` names it, or by its full path when the rule file is a link (the backup lies
// beside the link's target). Removes what killed runs left staged beside the file first. Throws
// ToolError, naming the rule file as `ruleFile.shown` does, with the rule file as it was and no
// file of the repair left behind, when the rule file changed since it was read, when every backup
// name is taken, or when a file cannot be written.
ShownPath replaceWithRepair(const ShownPath& ruleFile, std::string_view original, const std::string& repaired);

}  // namespace vestaro::tool
