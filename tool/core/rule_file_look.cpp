#include "core/rule_file_look.h"

#include <utility>

#include "core/tool_error.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* sizeHint =
    "keep one line per rule and remove the empty rows; a rule file of thousands of rules is a few "
    "hundred kilobytes";

// What stands at the path instead of a rule file to read, or nothing for a missing path.
std::optional<RuleFileTrouble> notAFileTrouble(const common::PathLook& look) {
    switch (look.kind) {
        case common::PathKind::missing:
        case common::PathKind::regularFile: return std::nullopt;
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
}

std::optional<RuleFileTrouble> troubleOf(const common::FileRead& read) {
    const std::string limit = std::to_string(maxRuleFileBytes) + " bytes vestaro reads";
    switch (read.outcome) {
        case common::FileRead::Outcome::read: return std::nullopt;
        case common::FileRead::Outcome::notAFile: return notAFileTrouble(read.look);
        case common::FileRead::Outcome::cannotOpen:
            return RuleFileTrouble{common::PathKind::unreadable, false,
                                   "cannot be opened (" + read.detail + ")"};
        case common::FileRead::Outcome::tooLarge:
            return RuleFileTrouble{read.look.kind, true,
                                   read.size ? "is " + std::to_string(*read.size) +
                                                   " bytes, more than the " + limit
                                             : "is more than the " + limit};
        case common::FileRead::Outcome::cutShort:
            return RuleFileTrouble{common::PathKind::unreadable, false,
                                   "cannot be read to its end"};
    }
    return std::nullopt;
}

}  // namespace

RuleFileRead readRuleFile(const fs::path& path) {
    common::FileRead read = common::readRegularFile(path, maxRuleFileBytes);
    RuleFileRead rules;
    rules.found = read.look.kind != common::PathKind::missing;
    rules.trouble = troubleOf(read);
    if (read.ok()) rules.bytes = std::move(read.bytes);
    return rules;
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

fs::path givenRulePath(const std::string& given) { return fs::absolute(given); }

RuleFileRead readGivenRuleFile(const fs::path& file, const std::string& given) {
    const std::string name = "--rules: " + given + ": ";
    RuleFileRead rules = readRuleFile(file);
    if (!rules.found)
        throw ToolError(name + "no such file; check the path, or leave --rules out to read the "
                               "game's own " + std::string(ruleFilePath));
    if (!rules.trouble) return rules;
    const std::string hint = rules.trouble->tooLarge ? sizeHint
                             : rules.trouble->kind == common::PathKind::unreadable
                                 ? "pass a rule file you can read"
                                 : "pass the rule file itself";
    throw ToolError(name + rules.trouble->what + "; " + hint);
}

}  // namespace vestaro::tool
