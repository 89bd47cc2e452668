// The rule file, read once: the plug-in reads no rules from anything but a regular file it can
// open, and the tool reads rule files only up to a size, so that no rule file can stop it or fill
// its memory. Every command words what is wrong with a rule file from here: the game's own rule
// file, and the one --rules names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_shape.h"
#include "core/finding.h"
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

// What one read of a rule file found.
struct RuleFileRead {
    bool found = false;                      // something stands at the path
    std::optional<RuleFileTrouble> trouble;  // found, but not a rule file the tool reads
    std::string bytes;                       // found without trouble: the whole file
    ShapeFinding shape;                      // what a spreadsheet made of those bytes
};

// What a spreadsheet made of a whole rule file's bytes.
ShapeFinding shapeOfRuleFile(std::string_view bytes);

// Reads the rule file at the path whole: nothing found for a missing file (which each command
// tells in its own words), the bytes of a regular file within the size limit that opens with their
// shape, and otherwise what is wrong.
RuleFileRead readRuleFile(const std::filesystem::path& path);

// What `check` tells about the game's own rule file when it reads no rules from it, about `file`:
// missing (codes::noRuleFile), a folder (codes::ruleFileIsFolder), not a file (codes::ruleFileNotAFile)
// or larger than the tool reads (codes::ruleFileTooLarge). None for a rule file that was read.
std::optional<Finding> unreadRuleFileFinding(const RuleFileRead& rules, std::string file);

// The rule file --rules names, as an absolute path: a relative one is taken from the caller's
// folder, not the game folder.
std::filesystem::path givenRulePath(const std::string& given);

// Reads the rule file --rules names, already resolved to `file`; `given` is the path as the caller
// wrote it. Throws ToolError, a usage error, when it is missing or anything readRuleFile finds
// wrong with it.
RuleFileRead readGivenRuleFile(const std::filesystem::path& file, const std::string& given);

}  // namespace vestaro::tool
