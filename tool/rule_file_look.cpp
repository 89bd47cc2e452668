/*
 * Classifies what stands at the rule file path with standin::lookAt and returns either a worded
 * trouble or nothing. A missing path gives nothing, because each command words that case itself.
 * Every kind that is not a regular file yields a trouble with readsNoRules set. A regular file is
 * checked against maxRuleFileBytes.
 */
#include "rule_file_look.h"

#include <system_error>


namespace vestaro::tool {

std::optional<RuleFileTrouble> ruleFileTrouble(const std::filesystem::path& path) {
    const standin::PathLook look = standin::lookAt(path);
    switch (look.kind) {
        case standin::PathKind::missing: return std::nullopt;
        case standin::PathKind::regularFile: break;
        case standin::PathKind::unreadable:
            return RuleFileTrouble{true, look.kind,
                                   "cannot be looked at (" + look.detail +
                                       "), so the plug-in reads no rules",
                                   "make the rule file readable"};
        case standin::PathKind::danglingLink:
            return RuleFileTrouble{true, look.kind,
                                   "is a link to " + look.detail +
                                       ", which does not exist, so the plug-in reads no rules",
                                   "replace the link with the rule file"};
        // Every remaining kind is named through kindName, for example a FIFO, as in the header's
        // sample message.
        default:
            return RuleFileTrouble{true, look.kind,
                                   "is " + standin::kindName(look.kind) +
                                       ", not a file, so the plug-in reads no rules",
                                   "replace it with the rule file"};
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A size that cannot be read is not reported. A file of exactly maxRuleFileBytes passes, and
    // one byte more yields a trouble with readsNoRules false, since the plug-in still reads it.
    if (error || size <= maxRuleFileBytes) return std::nullopt;
    return RuleFileTrouble{false, look.kind,
                           "is " + std::to_string(size) + " bytes, more than the " +
                               std::to_string(maxRuleFileBytes) +
                               " bytes vestaro reads; the plug-in would read all of it at every "
                               "start of the game",
                           "keep one line per rule and remove the empty rows; a rule file of "
                           "thousands of rules is a few hundred kilobytes"};
}

}  // namespace vestaro::tool
