#include "check/repair_writer.h"

#include <system_error>

#include "core/new_file.h"
#include "core/rule_file_look.h"
#include "core/tool_as_typed.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "file_bytes.h"

namespace vestaro::tool {

namespace fs = std::filesystem;

fs::path backupName(const fs::path& ruleFile, int attempt) {
    fs::path name = ruleFile;
    name += attempt <= 1 ? ".bak" : "." + std::to_string(attempt) + ".bak";
    return name;
}

namespace {

fs::path keepBackup(const fs::path& ruleFile, std::string_view original) {
    for (int attempt = 1; attempt <= backupNameCount; ++attempt) {
        const fs::path backup = backupName(ruleFile, attempt);
        if (writeNewFile(backup, std::string(original)) == NewFile::written) return backup;
    }
    throw ToolError(shownPath(ruleFile) + ": not repaired, nothing was changed: " +
                    shownPath(backupName(ruleFile, 1)) + " and every name up to " +
                    shownPath(backupName(ruleFile, backupNameCount)) +
                    " already exist; move the old copies away and run " + typedCommand({"check", "--fix"}) + " again");
}

fs::path writeBeside(const fs::path& ruleFile, const std::string& repaired) {
    for (int attempt = 1; attempt <= backupNameCount; ++attempt) {
        fs::path staged = ruleFile;
        staged += ".repair-" + std::to_string(attempt);
        if (writeNewFile(staged, repaired) == NewFile::written) return staged;
    }
    throw ToolError(shownPath(ruleFile) + ": not repaired, nothing was changed: the names for writing "
                    "the repair beside it are all taken (" + shownPath(ruleFile) + ".repair-1...); remove them");
}

}  // namespace

fs::path replaceWithRepair(const fs::path& ruleFile, std::string_view original, const std::string& repaired) {
    std::error_code error;
    // A link stays a link: its target is repaired.
    const fs::path target = fs::is_symlink(ruleFile, error) ? fs::canonical(ruleFile, error) : ruleFile;
    if (error) throw ToolError(shownPath(ruleFile) + ": not repaired: " + error.message());

    const fs::path staged = writeBeside(target, repaired);
    const auto dropStaged = [&] {
        std::error_code ignored;
        fs::remove(staged, ignored);
    };
    fs::permissions(staged, fs::status(target, error).permissions(), error);

    // A spreadsheet may have saved it meanwhile: that save is not to be lost.
    std::string now;
    std::string problem;
    if (!common::readFileBytes(target, maxRuleFileBytes, now, problem) || now != original) {
        dropStaged();
        throw ToolError(shownPath(ruleFile) + ": not repaired, nothing was changed: it changed while vestaro "
                        "read it; save it in the spreadsheet, close it, and run " + typedCommand({"check", "--fix"}) + " again");
    }
    fs::path backup;
    try {
        backup = keepBackup(target, original);
    } catch (...) {
        dropStaged();
        throw;
    }
    fs::rename(staged, target, error);
    if (error) {
        dropStaged();
        throw ToolError(shownPath(ruleFile) + ": not repaired, it is as it was (" + error.message() +
                        "); close the spreadsheet that holds it open and run " + typedCommand({"check", "--fix"}) + " again; a "
                        "copy of it stays in " + shownPath(backup));
    }
    return backup;
}

}  // namespace vestaro::tool
