// Only a regular file, reached directly or through links, counts as a file the plug-in may open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/regular_file.h"
#include "special_files.h"
#include "temp_game_folder.h"

namespace vestaro {
namespace {

namespace fs = std::filesystem;
using fake::SpecialFile;

TEST(RegularFile, APlainFileAndALinkToOneAreFiles) {
    fake::TempGameFolder folder;
    folder.addFile("BattleCharSet/Knight.png", "x");
    // The symlink target is relative, so it resolves from the link's own folder, next to
    // Knight.png.
    fs::create_symlink("Knight.png", folder.path() / "BattleCharSet" / "Alias.png");
    EXPECT_TRUE(isRegularFile("BattleCharSet/Knight.png"));
    EXPECT_TRUE(isRegularFile("BattleCharSet/Alias.png"));
    // An absolute path to the file is also accepted, not only a name relative to the game folder.
    EXPECT_TRUE(isRegularFile((folder.path() / "BattleCharSet" / "Knight.png").string()));
}

// Each parameter is a kind of entry that sits at a file's path without being a regular file.
class NotARegularFile : public ::testing::TestWithParam<SpecialFile> {};

TEST_P(NotARegularFile, IsNoFile) {
    fake::TempGameFolder folder;
    folder.addFolder("BattleCharSet");
    // The special entry is placed where a regular file would be, so only the kind of entry differs
    // from the passing case.
    fake::makeSpecialFile(folder.path() / "BattleCharSet" / "Knight.png", GetParam());
    // Returns at once: a FIFO is never opened.
    EXPECT_FALSE(isRegularFile("BattleCharSet/Knight.png"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile,
                         ::testing::Values(SpecialFile::folder, SpecialFile::fifo,
                                           SpecialFile::socket, SpecialFile::device,
                                           SpecialFile::danglingLink, SpecialFile::linkLoop),
                         [](const auto& param) {
                             std::string name = fake::nameOf(param.param);
                             // Test parameter names may not contain spaces, so they are removed
                             // from each kind's display name.
                             std::erase(name, ' ');
                             return name;
                         });

TEST(RegularFile, MissingPathsAndEmptyNamesAreNoFiles) {
    fake::TempGameFolder folder;
    folder.addFile("game.json", "{}");
    EXPECT_FALSE(isRegularFile("BattleCharSet/Knight.png"));
    // A path that passes through a regular file as if it were a folder does not count as a file.
    EXPECT_FALSE(isRegularFile("game.json/inside"));
    EXPECT_FALSE(isRegularFile(""));
}

// The probe's second question: whether the loader could open the file now.
TEST(OpensForReading, AReadableFileOpensAndAnUnreadableOrMissingOneDoesNot) {
    fake::TempGameFolder folder;
    folder.addFile("BattleCharSet/Knight.png", "x");
    folder.addFile("BattleCharSet/Locked.png", "x");
    EXPECT_TRUE(opensForReading("BattleCharSet/Knight.png"));
    EXPECT_FALSE(opensForReading("BattleCharSet/Missing.png"));
    const fs::path locked = folder.path() / "BattleCharSet" / "Locked.png";
    fs::permissions(locked, fs::perms::none);
    // This probe records whether the permissions actually stop this user from opening the file.
    // Permissions are restored before any check or skip, so the file is left readable whichever
    // way the test ends.
    const bool bound = !std::ifstream(locked).is_open();
    const bool opens = opensForReading("BattleCharSet/Locked.png");
    fs::permissions(locked, fs::perms::owner_all);
    // Root ignores file permissions, so on such a run the unreadable case cannot be shown and the
    // test is skipped.
    if (!bound) GTEST_SKIP() << "permissions do not bind this user (root)";
    EXPECT_FALSE(opens);
}

}  // namespace
}  // namespace vestaro
