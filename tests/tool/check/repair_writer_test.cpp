// The repair takes the rule file's place; the original is never lost, never exposed, and no backup
// overwritten.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/repair_writer.h"
#include "core/running_process.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

using fake::contentOf;

// The names in the folder, so that a test sees every file a run left behind.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The message replaceWithRepair refuses with; empty when it does not.
std::string refusal(const ShownPath& ruleFile, std::string_view original, const std::string& repaired) {
    try {
        replaceWithRepair(ruleFile, original, repaired);
    } catch (const ToolError& error) {
        return error.what();
    }
    return {};
}

fs::perms permissionBits(const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; }

// The id of a process that has ended.
std::uint64_t endedProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return static_cast<std::uint64_t>(child);
}

constexpr const char* original = "h\nRed cloak,31,ACCESSORY,,5,-1,,1,4\n";
constexpr const char* repaired = "h\nRed cloak,31,ACCESSORY,,5,-1,,\"1;4\"\n";
constexpr const char* given = "OndrelPlugins/Vestaro.csv";

TEST(ReplaceWithRepair, KeepsTheOriginalAsBakAndPutsTheRepairInItsPlace) {
    fake::TempGameFolder folder;
    folder.addFile("OndrelPlugins/Vestaro.csv", original);
    const fs::path rules = folder.path() / "OndrelPlugins" / "Vestaro.csv";

    const ShownPath backup = replaceWithRepair({rules, given}, original, repaired);
    EXPECT_EQ(backup.path, backupName(rules, 1));
    EXPECT_EQ(backup.shown, "OndrelPlugins/Vestaro.csv.bak");
    EXPECT_EQ(contentOf(rules), repaired);
    EXPECT_EQ(contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv.bak"), original);
    EXPECT_EQ(namesIn(folder.path() / "OndrelPlugins"), (std::set<std::string>{"Vestaro.csv", "Vestaro.csv.bak"}));
}

TEST(ReplaceWithRepair, NeverOverwritesAnEarlierBackup) {
    fake::TempGameFolder folder;
    folder.addFile("OndrelPlugins/Vestaro.csv", original);
    folder.addFile("OndrelPlugins/Vestaro.csv.bak", "an earlier copy");
    const fs::path rules = folder.path() / "OndrelPlugins" / "Vestaro.csv";

    const ShownPath backup = replaceWithRepair({rules, given}, original, repaired);
    EXPECT_EQ(backup.path.filename(), "Vestaro.csv.2.bak");
    EXPECT_EQ(backup.shown, "OndrelPlugins/Vestaro.csv.2.bak");
    EXPECT_EQ(contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv.bak"), "an earlier copy");
    EXPECT_EQ(contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv.2.bak"), original);
    EXPECT_EQ(contentOf(rules), repaired);
}

TEST(ReplaceWithRepair, RefusesWhenEveryBackupNameIsTakenAndChangesNothing) {
    fake::TempGameFolder folder;
    folder.addFile("OndrelPlugins/Vestaro.csv", original);
    const fs::path rules = folder.path() / "OndrelPlugins" / "Vestaro.csv";
    for (int attempt = 1; attempt <= backupNameCount; ++attempt)
        std::ofstream(backupName(rules, attempt)) << "copy " << attempt;
    const std::set<std::string> before = namesIn(rules.parent_path());

    const std::string message = refusal({rules, given}, original, repaired);
    EXPECT_TRUE(message.starts_with("OndrelPlugins/Vestaro.csv: not repaired")) << message;
    EXPECT_NE(message.find("OndrelPlugins/Vestaro.csv.99.bak"), std::string::npos) << message;
    EXPECT_EQ(contentOf(rules), original);
    EXPECT_EQ(contentOf(backupName(rules, 1)), "copy 1");
    EXPECT_EQ(namesIn(rules.parent_path()), before);
}

TEST(ReplaceWithRepair, RefusesWhenTheFileChangedSinceItWasReadAndChangesNothing) {
    fake::TempGameFolder folder;
    folder.addFile("OndrelPlugins/Vestaro.csv", "h\nsaved meanwhile\n");
    const fs::path rules = folder.path() / "OndrelPlugins" / "Vestaro.csv";

    const std::string message = refusal({rules, given}, original, repaired);
    EXPECT_TRUE(message.starts_with("OndrelPlugins/Vestaro.csv: not repaired")) << message;
    EXPECT_EQ(contentOf(rules), "h\nsaved meanwhile\n");
    EXPECT_EQ(namesIn(rules.parent_path()), std::set<std::string>{"Vestaro.csv"});
}

// The backup and the repair carry the original's permission bits, which root's runs keep too; made
// with the widest umask, a copy made for everyone would show.
TEST(ReplaceWithRepair, TheBackupAndTheRepairHaveTheOriginalsPermissions) {
    const mode_t umaskBefore = umask(0);
    for (const fs::perms bits : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                                 fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
        SCOPED_TRACE(static_cast<int>(bits));
        fake::TempGameFolder folder;
        folder.addFile("Vestaro.csv", original);
        const fs::path rules = folder.path() / "Vestaro.csv";
        fs::permissions(rules, bits);

        const ShownPath backup = replaceWithRepair({rules, "Vestaro.csv"}, original, repaired);
        EXPECT_EQ(permissionBits(backup.path), bits);
        EXPECT_EQ(permissionBits(rules), bits);
        EXPECT_EQ(contentOf(backup.path), original);
        EXPECT_EQ(contentOf(rules), repaired);
    }
    umask(umaskBefore);
}

// A run killed between staging its repair and putting it in place leaves it beside the rule file:
// the next run removes it, but never what a run still at work has staged, nor any other file.
TEST(ReplaceWithRepair, RemovesTheRepairsOfEndedRunsAndNothingElse) {
    fake::TempGameFolder folder;
    folder.addFile("Vestaro.csv", original);
    const fs::path rules = folder.path() / "Vestaro.csv";
    const std::string ended = std::to_string(endedProcessId());
    const std::string running = std::to_string(getppid());
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    const struct {
        std::string name;
        bool old;
        bool kept;
    } files[] = {
        {"Vestaro.csv.repair-by-" + ended, false, false},
        {"Vestaro.csv.repair-by-" + std::to_string(thisProcessId()), false, false},  // an ended run's id, come back
        {"Vestaro.csv.repair-by-" + running, false, true},
        {"Vestaro.csv.repair-1", true, false},  // named as older versions did
        {"Vestaro.csv.repair-2", false, true},  // an older version's run may be at work
        {"Vestaro.csv.repair-100", true, true},
        {"Vestaro.csv.repair-by-0" + ended, true, true},
        {"Vestaro.csv.repair-by-" + ended + ".csv", true, true},
        {"Other.csv.repair-by-" + ended, true, true},
        {"Vestaro.csv.bak.repair-by-" + ended, true, true},
    };
    std::set<std::string> left = {"Vestaro.csv", "Vestaro.csv.bak"};
    for (const auto& file : files) {
        folder.addFile(file.name, "staged");
        if (file.old) fs::last_write_time(folder.path() / file.name, longAgo);
        if (file.kept) left.insert(file.name);
    }
    const std::string folderOfThatName = stagedName(rules, endedProcessId()).filename().string();
    folder.addFolder(folderOfThatName);
    left.insert(folderOfThatName);

    replaceWithRepair({rules, "Vestaro.csv"}, original, repaired);
    EXPECT_EQ(contentOf(rules), repaired);
    EXPECT_EQ(namesIn(folder.path()), left);
}

// Runs at work on the same file at once each repair it or refuse, and leave no staged file: the
// rule file is the repair, and every backup the original.
TEST(ReplaceWithRepair, RunsAtOnceOnOneFileLoseNothingAndLeaveNothing) {
    fake::TempGameFolder folder;
    folder.addFile("Vestaro.csv", original);
    const fs::path rules = folder.path() / "Vestaro.csv";
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> runs;
    for (int run = 0; run < 8; ++run) {
        const pid_t child = fork();
        if (child == 0) {
            close(start[1]);
            char go = 0;
            (void)!read(start[0], &go, 1);
            try {
                replaceWithRepair({rules, "Vestaro.csv"}, original, repaired);
                _exit(0);
            } catch (const ToolError&) {
                _exit(1);
            } catch (...) {
                _exit(2);
            }
        }
        runs.push_back(child);
    }
    close(start[0]);
    close(start[1]);

    int repairedBy = 0;
    for (const pid_t run : runs) {
        int status = 0;
        waitpid(run, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_LE(WEXITSTATUS(status), 1);
        repairedBy += WEXITSTATUS(status) == 0 ? 1 : 0;
    }
    EXPECT_GE(repairedBy, 1);
    EXPECT_EQ(contentOf(rules), repaired);
    std::set<std::string> left = {"Vestaro.csv"};
    for (int attempt = 1; attempt <= repairedBy; ++attempt) {
        left.insert(backupName(rules, attempt).filename().string());
        EXPECT_EQ(contentOf(backupName(rules, attempt)), original);
    }
    EXPECT_EQ(namesIn(folder.path()), left);
}

// Through the tool: the message names the backup where the user finds it, by the path the user gave
// for the rule file, or beside a linked rule file's target by its full path; a link stays a link.
TEST(ReplaceWithRepair, TheToolNamesTheBackupWhereTheUserFindsIt) {
    const fs::path demoGame = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    std::string spoiled = contentOf(demoGame / "OndrelPlugins" / "Vestaro.csv");
    spoiled.pop_back();  // the last line without its line break, which --fix repairs
    const struct {
        const char* what;
        const char* fileAt;  // where the rule file's bytes lie, in the test's folder
        const char* linkAt;  // where a link to it lies, if any
        std::vector<std::string> arguments;
        const char* shownBackup;  // none: the full path beside the file
    } cases[] = {
        {"the game's own", "game/OndrelPlugins/Vestaro.csv", nullptr, {"check", ".", "--fix"},
         "OndrelPlugins\\Vestaro.csv.bak"},
        {"--rules by a relative path", "x/Vestaro.csv", nullptr,
         {"check", ".", "--rules", "../x/Vestaro.csv", "--fix"}, "../x/Vestaro.csv.bak"},
        {"the game's own, a link", "x/Vestaro.csv", "game/OndrelPlugins/Vestaro.csv", {"check", ".", "--fix"}, nullptr},
        {"--rules naming a link", "x/Vestaro.csv", "game/rules.csv", {"check", ".", "--rules", "rules.csv", "--fix"},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake::TempGameFolder folder;
        fs::copy(demoGame, folder.path() / "game", fs::copy_options::recursive);
        fs::remove(folder.path() / "game" / "OndrelPlugins" / "Vestaro.csv");
        folder.addFile(c.fileAt, spoiled);
        const fs::path file = folder.path() / c.fileAt;
        if (c.linkAt != nullptr) fs::create_symlink(file, folder.path() / c.linkAt);
        const std::string shownBackup =
            c.shownBackup != nullptr ? c.shownBackup : shownPath(fs::canonical(file).parent_path() / "Vestaro.csv.bak");

        const ToolRun run = runTool(folder.path() / "game", c.arguments);
        EXPECT_NE(run.exitStatus, 2) << run.err;
        EXPECT_NE(run.out.find("repaired, the original kept as " + shownBackup + ":\n"), std::string::npos) << run.out;
        EXPECT_EQ(contentOf(file), spoiled + "\n");
        EXPECT_EQ(contentOf(backupName(file, 1)), spoiled);
        EXPECT_EQ(namesIn(file.parent_path()), (std::set<std::string>{"Vestaro.csv", "Vestaro.csv.bak"}));
        EXPECT_EQ(fs::is_symlink(folder.path() / (c.linkAt != nullptr ? c.linkAt : c.fileAt)), c.linkAt != nullptr);
    }
}

}  // namespace
}  // namespace vestaro::tool
