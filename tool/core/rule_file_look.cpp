#include "core/rule_file_look.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "rules/rule_loader.h"
#include "core/tool_error.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* sizeHint =
    "keep one line per rule and remove the empty rows; a rule file of thousands of rules is a few "
    "hundred kilobytes";

// Why a regular file cannot be opened, or nothing when it can: opening a regular file never blocks.
std::optional<std::string> openProblem(const fs::path& path) {
    errno = 0;
    if (std::ifstream(path, std::ios::binary)) return std::nullopt;
    return errno != 0 ? std::generic_category().message(errno) : std::string("it cannot be opened");
}

}  // namespace

std::optional<RuleFileTrouble> ruleFileTrouble(const fs::path& path) {
    const common::PathLook look = common::lookAt(path);
    switch (look.kind) {
        case common::PathKind::missing: return std::nullopt;
        case common::PathKind::regularFile: break;
        case common::PathKind::unreadable:
            return RuleFileTrouble{look.kind, false, "cannot be looked at (" + look.detail + ")"};
        case common::PathKind::danglingLink:
            return RuleFileTrouble{look.kind, false,
                                   "is a link to " + look.detail + ", which does not exist"};
        case common::PathKind::other: return RuleFileTrouble{look.kind, false, "is not a file"};
        default:
            return RuleFileTrouble{look.kind, false,
                                   "is " + common::kindName(look.kind) + ", not a file"};
    }
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > maxRuleFileBytes)
        return RuleFileTrouble{look.kind, true,
                               "is " + std::to_string(size) + " bytes, more than the " +
                                   std::to_string(maxRuleFileBytes) + " bytes vestaro reads"};
    if (const std::optional<std::string> problem = openProblem(path))
        return RuleFileTrouble{common::PathKind::unreadable, false,
                               "cannot be opened (" + *problem + ")"};
    return std::nullopt;
}

std::string gameRuleFileMessage(const RuleFileTrouble& trouble) {
    if (trouble.tooLarge)
        return "the rule file " + trouble.what +
               "; the plug-in would read all of it at every start of the game";
    return "the rule file " + trouble.what + ", so the plug-in reads no rules";
}

std::string gameRuleFileHint(const RuleFileTrouble& trouble) {
    if (trouble.tooLarge) return sizeHint;
    switch (trouble.kind) {
        case common::PathKind::unreadable: return "make the rule file readable";
        case common::PathKind::danglingLink: return "replace the link with the rule file";
        default: return "replace it with the rule file";
    }
}

void checkGivenRuleFile(const fs::path& file, const std::string& given) {
    const std::string name = "--rules: " + given + ": ";
    if (common::lookAt(file).kind == common::PathKind::missing)
        throw ToolError(name + "no such file; check the path, or leave --rules out to read the "
                               "game's own " + std::string(ruleFilePath));
    const std::optional<RuleFileTrouble> trouble = ruleFileTrouble(file);
    if (!trouble) return;
    const std::string hint = trouble->tooLarge ? sizeHint
                             : trouble->kind == common::PathKind::unreadable
                                 ? "pass a rule file you can read"
                                 : "pass the rule file itself";
    throw ToolError(name + trouble->what + "; " + hint);
}

fs::path givenRuleFile(const std::string& given) {
    const fs::path file = fs::absolute(given);
    checkGivenRuleFile(file, given);
    return file;
}

}  // namespace vestaro::tool
