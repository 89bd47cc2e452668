// The rule file as the tool finds it before anything reads it: the plug-in reads no rules from
// anything but a regular file it can open, and the tool reads rule files only up to a size, so
// that no rule file can stop it or fill its memory. Every command words what is wrong with a rule
// file from here: the game's own rule file, and the one --rules names.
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
    common::PathKind kind = common::PathKind::regularFile;  // what stands at the path
    bool tooLarge = false;  // a regular file past maxRuleFileBytes; otherwise one the plug-in reads
                            // no rules from
    std::string what;       // follows the file's name: "is a FIFO, not a file"
};

// Nothing for a missing file (which each command tells in its own words) and for a regular file
// within the size limit that opens; otherwise what is wrong.
std::optional<RuleFileTrouble> ruleFileTrouble(const std::filesystem::path& path);

// The game's own rule file's trouble as a sentence, and what to do about it:
// "the rule file is a FIFO, not a file, so the plug-in reads no rules".
std::string gameRuleFileMessage(const RuleFileTrouble& trouble);
std::string gameRuleFileHint(const RuleFileTrouble& trouble);

// The rule file --rules names, as an absolute path: a relative one is taken from the caller's
// folder, not the game folder. Throws ToolError, a usage error, when it is missing or anything
// ruleFileTrouble names.
std::filesystem::path givenRuleFile(const std::string& given);

// The same check of a --rules file already resolved to `file`, for a command that reads it again;
// `given` is the path as the caller wrote it.
void checkGivenRuleFile(const std::filesystem::path& file, const std::string& given);

}  // namespace vestaro::tool
