// Only a regular file, reached directly or through links, counts as a file the plug-in may open.
#include <gtest/gtest.h>

#include <filesystem>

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
    fs::create_symlink("Knight.png", folder.path() / "BattleCharSet" / "Alias.png");
    EXPECT_TRUE(isRegularFile("BattleCharSet/Knight.png"));
    EXPECT_TRUE(isRegularFile("BattleCharSet/Alias.png"));
    EXPECT_TRUE(isRegularFile((folder.path() / "BattleCharSet" / "Knight.png").string()));
}

class NotARegularFile : public ::testing::TestWithParam<SpecialFile> {};

TEST_P(NotARegularFile, IsNoFile) {
    fake::TempGameFolder folder;
    folder.addFolder("BattleCharSet");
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
                             std::erase(name, ' ');
                             return name;
                         });

TEST(RegularFile, MissingPathsAndEmptyNamesAreNoFiles) {
    fake::TempGameFolder folder;
    folder.addFile("game.json", "{}");
    EXPECT_FALSE(isRegularFile("BattleCharSet/Knight.png"));
    EXPECT_FALSE(isRegularFile("game.json/inside"));
    EXPECT_FALSE(isRegularFile(""));
}

}  // namespace
}  // namespace vestaro
