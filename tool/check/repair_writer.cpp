#include "check/repair_writer.h"

#include <chrono>
#include <optional>
#include <system_error>

#include "core/new_file.h"
#include "core/rule_file_look.h"
#include "core/running_process.h"
#include "core/tool_as_typed.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "file_bytes.h"

namespace vestaro::tool {

namespace fs = std::filesystem;

namespace {

std::string backupSuffix(int attempt) { return attempt <= 1 ? ".bak" : "." + std::to_string(attempt) + ".bak"; }

constexpr std::u8string_view stagedInfix = u8".repair-by-";
// Older versions named the staged file .repair-1 to .repair-99.
constexpr std::u8string_view oldStagedInfix = u8".repair-";
constexpr int oldStagedCount = 99;

}  // namespace

fs::path backupName(const fs::path& ruleFile, int attempt) {
    fs::path name = ruleFile;
    name += backupSuffix(attempt);
    return name;
}

fs::path stagedName(const fs::path& ruleFile, std::uint64_t processId) {
    fs::path name = ruleFile;
    name += stagedInfix;
    name += std::to_string(processId);
    return name;
}

namespace {

// The number `name` ends in after `prefix`, written as std::to_string writes it; none when `name`
// is anything else.
std::optional<std::uint64_t> numberAfter(std::u8string_view name, std::u8string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::u8string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 19 || (digits.size() > 1 && digits.front() == u8'0')) return std::nullopt;
    std::uint64_t number = 0;
    for (const char8_t digit : digits) {
        if (digit < u8'0' || digit > u8'9') return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(digit - u8'0');
    }
    return number;
}

// Whether `entry`, beside the rule file named `ruleName`, is a repair a killed run left staged.
// The staged file is named after the process writing it, so that a run can tell a leftover (its
// process has ended) from the repair of a run still at work on the same file, which it must not
// touch. One with this process's own id was left by an ended process whose id came back: a run
// stages once. Older versions numbered it 1 to 99, with no process to ask: left a minute untouched,
// such a file is no run's any more, as a run stages for a blink.
bool isLeftover(const fs::directory_entry& entry, const std::u8string& ruleName) {
    std::error_code error;
    if (entry.symlink_status(error).type() != fs::file_type::regular) return false;
    const std::u8string name = entry.path().filename().u8string();
    if (const auto process = numberAfter(name, ruleName + std::u8string(stagedInfix)))
        return *process == thisProcessId() || !processRunning(*process);
    const auto old = numberAfter(name, ruleName + std::u8string(oldStagedInfix));
    if (!old || *old < 1 || *old > oldStagedCount) return false;
    const fs::file_time_type written = entry.last_write_time(error);
    return !error && written < fs::file_time_type::clock::now() - std::chrono::minutes(1);
}

// Best effort: what cannot be listed or removed stays, and the repair goes on beside it.
void removeLeftovers(const fs::path& target) {
    const std::u8string ruleName = target.filename().u8string();
    std::error_code error;
    fs::directory_iterator entry(target.parent_path(), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (isLeftover(*entry, ruleName)) fs::remove(entry->path(), ignored);
    }
}

// The rule file the repair is written to, and the words messages name it and what lies beside it by.
struct RepairPlace {
    fs::path target;        // the rule file, or its link's target: a link stays a link
    std::string shown;      // the rule file as the user gave it
    std::string shownBase;  // what a suffix is added to for the names beside the target
};

RepairPlace placeOf(const ShownPath& ruleFile) {
    std::error_code error;
    const bool link = fs::is_symlink(ruleFile.path, error);
    const fs::path target = link ? fs::canonical(ruleFile.path, error) : ruleFile.path;
    if (error) throw ToolError(ruleFile.shown + ": not repaired, nothing was changed: " + error.message());
    return {target, ruleFile.shown, link ? shownPath(target) : ruleFile.shown};
}

// Creates `file` beside the rule file with the rule file's access (see writeNewFile); a failure
// names the rule file first, as the user knows it.
NewFile writeNewBeside(const RepairPlace& place, const fs::path& file, const std::string& content) {
    try {
        return writeNewFile(file, content, place.target);
    } catch (const ToolError& error) {
        throw ToolError(place.shown + ": not repaired, nothing was changed: " + error.what());
    }
}

ShownPath keepBackup(const RepairPlace& place, std::string_view original) {
    const std::string copy(original);
    for (int attempt = 1; attempt <= backupNameCount; ++attempt) {
        const fs::path backup = backupName(place.target, attempt);
        if (writeNewBeside(place, backup, copy) == NewFile::written)
            return {backup, place.shownBase + backupSuffix(attempt)};
    }
    throw ToolError(place.shown + ": not repaired, nothing was changed: " + place.shownBase + backupSuffix(1) +
                    " and every name up to " + place.shownBase + backupSuffix(backupNameCount) +
                    " already exist; move the old copies away and run " + typedCommand({"check", "--fix"}) + " again");
}

fs::path writeBeside(const RepairPlace& place, const std::string& repaired) {
    removeLeftovers(place.target);
    const fs::path staged = stagedName(place.target, thisProcessId());
    if (writeNewBeside(place, staged, repaired) == NewFile::exists)
        throw ToolError(place.shown + ": not repaired, nothing was changed: " + shownPath(staged) +
                        " is in the way of the repair and cannot be removed; remove it");
    return staged;
}

}  // namespace

ShownPath replaceWithRepair(const ShownPath& ruleFile, std::string_view original, const std::string& repaired) {
    const RepairPlace place = placeOf(ruleFile);
    const fs::path staged = writeBeside(place, repaired);
    const auto dropStaged = [&] {
        std::error_code ignored;
        fs::remove(staged, ignored);
    };

    // A spreadsheet may have saved it meanwhile: that save is not to be lost.
    std::string now;
    std::string problem;
    if (!common::readFileBytes(place.target, maxRuleFileBytes, now, problem) || now != original) {
        dropStaged();
        throw ToolError(place.shown + ": not repaired, nothing was changed: it changed while vestaro "
                        "read it; save it in the spreadsheet, close it, and run " + typedCommand({"check", "--fix"}) + " again");
    }
    ShownPath backup;
    try {
        backup = keepBackup(place, original);
    } catch (...) {
        dropStaged();
        throw;
    }
    std::error_code error;
    fs::rename(staged, place.target, error);
    if (error) {
        dropStaged();
        throw ToolError(place.shown + ": not repaired, it is as it was (" + error.message() +
                        "); close the spreadsheet that holds it open and run " + typedCommand({"check", "--fix"}) + " again; a "
                        "copy of it stays in " + backup.shown);
    }
    return backup;
}

}  // namespace vestaro::tool
