/*
 * Reads the rule file up to a size limit and sorts what went wrong into troubles, each holding a
 * phrase to follow the file's name. readRuleFile notes whether the path exists, gets its trouble
 * from troubleOf, and keeps the bytes and judges their shape only when the read succeeded. That
 * result then becomes either a finding through unreadRuleFileFinding or, for a path given with
 * --rules, a ToolError thrown by readGivenRuleFile.
 */
#include "core/rule_file_look.h"

#include <algorithm>
#include <utility>

#include "core/finding_codes.h"
#include "core/finding_template.h"
#include "core/split_lists.h"
#include "core/tool_error.h"
#include "rules/rule_loader.h"
#include "utf8_path.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// What stands at the path instead of a rule file to read, or nothing for a missing path.
std::optional<RuleFileTrouble> notAFileTrouble(const common::PathLook& look) {
    // A missing path and a regular file give no trouble here; a missing path is told through
    // `found` instead.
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
            // The size is not always known, and a file that is too large keeps the kind of path it
            // was found to be.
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
    // `found` is true for every path kind but missing, including unreadable paths.
    rules.found = read.look.kind != common::PathKind::missing;
    rules.trouble = troubleOf(read);
    // On a failed read, bytes and shape are left at their defaults.
    if (!read.ok()) return rules;
    rules.bytes = std::move(read.bytes);
    rules.shape = shapeOfRuleFile(rules.bytes);
    return rules;
}

ShapeFinding shapeOfRuleFile(std::string_view bytes) {
    // The shape is judged from the first shapeSampleSize bytes only, but split lists are looked
    // for in the whole file, and only when it is plain text.
    ShapeFinding shape = recogniseShape(bytes.substr(0, std::min(bytes.size(), shapeSampleSize)));
    shape.listsSplit = shape.shape == FileShape::plain && showsSplitLists(bytes);
    return shape;
}

std::optional<Finding> unreadRuleFileFinding(const RuleFileRead& rules, std::string file) {
    // A missing file is told first, then the size; a folder is told before the general not-a-file
    // case.
    if (!rules.found) return wordedFinding(codes::noRuleFile, std::move(file));
    if (!rules.trouble) return std::nullopt;
    const RuleFileTrouble& trouble = *rules.trouble;
    if (trouble.tooLarge)
        return wordedFinding(codes::ruleFileTooLarge, std::move(file), {{"what", trouble.what}});
    if (trouble.kind == common::PathKind::folder)
        return wordedFinding(codes::ruleFileIsFolder, std::move(file), {{"what", trouble.what}});
    // The fix depends on the kind of path: make it readable, replace a broken link, or replace
    // whatever stands there.
    const std::string_view fix = trouble.kind == common::PathKind::unreadable
                                     ? codes::ruleFileNotAFile.wording("makeReadable")
                                 : trouble.kind == common::PathKind::danglingLink
                                     ? codes::ruleFileNotAFile.wording("replaceLink")
                                     : codes::ruleFileNotAFile.wording("replaceIt");
    return wordedFinding(codes::ruleFileNotAFile, std::move(file),
                         {{"what", trouble.what}, {"fix", std::string(fix)}});
}

fs::path givenRulePath(const std::string& given) { return fs::absolute(common::utf8Path(given)); }

RuleFileRead readGivenRuleFile(const fs::path& file, const std::string& given) {
    const std::string name = "--rules: " + given + ": ";
    RuleFileRead rules = readRuleFile(file);
    // A path given with --rules that does not exist is an error, not a fallback to the game's own
    // rule file.
    if (!rules.found)
        throw ToolError(name + "no such file; check the path, or leave --rules out to read the "
                               "game's own " + std::string(ruleFilePath));
    if (!rules.trouble) return rules;
    // A file that is too large reuses the hint of its finding; other troubles get a hint that
    // depends on whether the path was unreadable.
    const std::string hint = rules.trouble->tooLarge ? std::string(codes::ruleFileTooLarge.hint)
                             : rules.trouble->kind == common::PathKind::unreadable
                                 ? "pass a rule file you can read"
                                 : "pass the rule file itself";
    throw ToolError(name + rules.trouble->what + "; " + hint);
}

}  // namespace vestaro::tool
