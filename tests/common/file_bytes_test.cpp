// The one check of "a regular file we may read": what stands at the path is looked at once, only a
// regular file is opened, and only one within the limit is read.
#include "file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "special_files.h"
#include "temp_game_folder.h"

namespace vestaro::common {
namespace {

namespace fs = std::filesystem;
using fake::SpecialFile;

// One special kind of path: the fake to make, the kind the look must report, and the exact text
// readProblem gives for it.
struct ReadCase {
    const char* name;
    SpecialFile kind;
    PathKind look;
    std::string problem;
};

class ReadRegularFileOf : public ::testing::TestWithParam<ReadCase> {};

// A FIFO would block the open and a device never ends: neither is opened.
TEST_P(ReadRegularFileOf, ASpecialFileIsNamedAndNotOpened) {
    const ReadCase& c = GetParam();
    fake::TempGameFolder folder;
    fake::makeSpecialFile(folder.path() / "game.json", c.kind);
    // Whatever the limit, a special kind must come back as notAFile with no bytes.
    const FileRead read = readRegularFile(folder.path() / "game.json", 100);
    EXPECT_EQ(read.outcome, FileRead::Outcome::notAFile);
    EXPECT_EQ(read.look.kind, c.look);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(readProblem(read, 100), c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadRegularFileOf,
    ::testing::Values(
        ReadCase{"folder", SpecialFile::folder, PathKind::folder, "it is a folder, not a file"},
        ReadCase{"fifo", SpecialFile::fifo, PathKind::fifo, "it is a FIFO, not a file"},
        ReadCase{"device", SpecialFile::device, PathKind::device, "it is a device, not a file"},
        ReadCase{"linkLoop", SpecialFile::linkLoop, PathKind::linkLoop,
                 "it is a link that leads back to itself (a loop of links)"}),
    [](const ::testing::TestParamInfo<ReadCase>& testCase) { return std::string(testCase.param.name); });

TEST(ReadRegularFile, ReadsARegularFileWholeUpToTheLimit) {
    fake::TempGameFolder folder;
    // Six bytes built with an explicit length so the embedded NUL is kept; with the CR LF they
    // must come back unchanged.
    folder.addFile("rules.csv", std::string("h\n\0x\r\n", 6));
    // A limit equal to the size still reads: 6 bytes with a limit of 6.
    const FileRead read = readRegularFile(folder.path() / "rules.csv", 6);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, std::string("h\n\0x\r\n", 6));
    EXPECT_EQ(readProblem(read, 6), "");

    // One below the size is refused: the size (6) is still reported, no bytes are returned, and
    // the problem text gives both numbers.
    const FileRead over = readRegularFile(folder.path() / "rules.csv", 5);
    EXPECT_EQ(over.outcome, FileRead::Outcome::tooLarge);
    EXPECT_EQ(over.size, 6u);
    EXPECT_TRUE(over.bytes.empty());
    EXPECT_EQ(readProblem(over, 5), "it is 6 bytes, more than the 5 allowed");
}

TEST(ReadRegularFile, AMissingPathIsToldApartFromADanglingLink) {
    fake::TempGameFolder folder;
    const FileRead missing = readRegularFile(folder.path() / "game.json", 100);
    EXPECT_EQ(missing.outcome, FileRead::Outcome::notAFile);
    EXPECT_EQ(missing.look.kind, PathKind::missing);

    // A relative target that is never created, so the link exists but leads nowhere; its look
    // differs from a plain missing path and the problem names the target.
    fs::create_symlink("gone.json", folder.path() / "game.json");
    const FileRead dangling = readRegularFile(folder.path() / "game.json", 100);
    EXPECT_EQ(dangling.look.kind, PathKind::danglingLink);
    EXPECT_EQ(readProblem(dangling, 100), "it is a link to gone.json, which does not exist");
}

}  // namespace
}  // namespace vestaro::common
