// One run at a time on a report folder: a second lock on the same file waits, then gives up; the
// file goes with the last holder.
#include "preview/folder_lock.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "temp_game_folder.h"

namespace vestaro::tool {
namespace {

using namespace std::chrono_literals;

TEST(FolderLock, ASecondHolderWaitsForTheFirstAndTheFileGoesWithIt) {
    fake::TempGameFolder folder;
    const std::filesystem::path file = folder.path() / ".out.vestaro-lock";
    auto first = std::make_unique<FolderLock>(file, 0ms);
    ASSERT_TRUE(first->held()) << first->problem();

    const auto start = std::chrono::steady_clock::now();
    const FolderLock refused(file, 200ms);
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.problem(), "");  // held by another, not a failure of the system
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);

    first.reset();
    EXPECT_FALSE(std::filesystem::exists(file));
    {
        const FolderLock second(file, 0ms);
        EXPECT_TRUE(second.held());
    }
    EXPECT_FALSE(std::filesystem::exists(file));

    const FolderLock nowhere(folder.path() / "missing" / ".out.vestaro-lock", 0ms);
    EXPECT_FALSE(nowhere.held());
    EXPECT_EQ(nowhere.problem(), "No such file or directory");
}

}  // namespace
}  // namespace vestaro::tool
