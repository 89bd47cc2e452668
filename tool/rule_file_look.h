// The rule file as the tool finds it before anything reads it: the plug-in reads no rules from
// anything but a regular file, and the tool reads rule files only up to a size, so that no rule
// file can stop it or fill its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "file_bytes.h"

namespace vestaro::tool {

// 16 MiB: about 200,000 rules of 80 bytes, or a spreadsheet's export with two million empty rows;
// the rules of such a file fit well within the tool's memory limit.
inline constexpr std::uintmax_t maxRuleFileBytes = std::uintmax_t{16} << 20;

struct RuleFileTrouble {
    bool readsNoRules = false;  // the plug-in reads no rules from it (not a regular file)
    standin::PathKind kind = standin::PathKind::regularFile;  // what stands at the path
    std::string message;        // follows "the rule file ": "is a FIFO, not a file, so ..."
    std::string hint;
};

// Nothing for a regular file within the size limit and for a missing file (which each command
// tells in its own words); otherwise what is wrong.
std::optional<RuleFileTrouble> ruleFileTrouble(const std::filesystem::path& path);

}  // namespace vestaro::tool
