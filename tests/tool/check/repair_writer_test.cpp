// The repair takes the rule file's place; the original is never lost and no backup overwritten.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "check/repair_writer.h"
#include "core/tool_error.h"
#include "temp_game_folder.h"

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

constexpr const char* original = "h\nRed cloak,31,ACCESSORY,,5,-1,,1,4\n";
constexpr const char* repaired = "h\nRed cloak,31,ACCESSORY,,5,-1,,\"1;4\"\n";

TEST(ReplaceWithRepair, KeepsTheOriginalAsBakAndPutsTheRepairInItsPlace) {
    fake::TempGameFolder folder;
    folder.addFile("OndrelPlugins/Vestaro.csv", original);
    const fs::path rules = folder.path() / "OndrelPlugins" / "Vestaro.csv";

    EXPECT_EQ(replaceWithRepair(rules, original, repaired), backupName(rules, 1));
    EXPECT_EQ(contentOf(rules), repaired);
    EXPECT_EQ(contentOf(folder.path() / "OndrelPlugins" / "Vestaro.csv.bak"), original);
    EXPECT_EQ(namesIn(folder.path() / "OndrelPlugins"), (std::set<std::string>{"Vestaro.csv", "Vestaro.csv.bak"}));
}

TEST(ReplaceWithRepair, NeverOverwritesAnEarlierBackup) {
    fake::TempGameFolder folder;
    folder.addFile("OndrelPlugins/Vestaro.csv", original);
    folder.addFile("OndrelPlugins/Vestaro.csv.bak", "an earlier copy");
    const fs::path rules = folder.path() / "OndrelPlugins" / "Vestaro.csv";

    EXPECT_EQ(replaceWithRepair(rules, original, repaired).filename(), "Vestaro.csv.2.bak");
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

    EXPECT_THROW(replaceWithRepair(rules, original, repaired), ToolError);
    EXPECT_EQ(contentOf(rules), original);
    EXPECT_EQ(contentOf(backupName(rules, 1)), "copy 1");
    EXPECT_EQ(namesIn(rules.parent_path()), before);
}

TEST(ReplaceWithRepair, RefusesWhenTheFileChangedSinceItWasReadAndChangesNothing) {
    fake::TempGameFolder folder;
    folder.addFile("OndrelPlugins/Vestaro.csv", "h\nsaved meanwhile\n");
    const fs::path rules = folder.path() / "OndrelPlugins" / "Vestaro.csv";

    EXPECT_THROW(replaceWithRepair(rules, original, repaired), ToolError);
    EXPECT_EQ(contentOf(rules), "h\nsaved meanwhile\n");
    EXPECT_EQ(namesIn(rules.parent_path()), std::set<std::string>{"Vestaro.csv"});
}

}  // namespace
}  // namespace vestaro::tool
