// A failure that is not the tool's own is worded at the end of every command: running out of memory
// never reaches the user as the library's "std::bad_alloc".
#include "core/tool_error.h"

#include <new>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vestaro::tool {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(FailureText, RunningOutOfMemoryIsSaidAsSuch) {
    const std::string said = failureText(std::bad_alloc());
    EXPECT_THAT(said, HasSubstr("ran out of memory"));
    EXPECT_THAT(said, HasSubstr("please report it with the game folder"));
    EXPECT_THAT(said, Not(HasSubstr("std::")));
    EXPECT_THAT(failureText(std::bad_array_new_length()), HasSubstr("ran out of memory"));
    EXPECT_EQ(failureText(ToolError("out: cannot be used")), "out: cannot be used");
}

}  // namespace
}  // namespace vestaro::tool
