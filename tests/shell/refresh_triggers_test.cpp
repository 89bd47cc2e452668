// When the wardrobe pass runs: on entering the battle scene, and on the refresh command.
#include "shell/refresh_triggers.h"

#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vestaro {
namespace {

int passes = 0;
void countPass() { ++passes; }

class RefreshTriggersTest : public ::testing::Test {
protected:
    void SetUp() override {
        inBattle = false;
        passes = 0;
    }
};

struct FrameCase {
    std::string name;
    std::vector<std::int32_t> sceneCodes;
    std::vector<int> passesAfterEachFrame;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FrameCase& testCase, std::ostream* out) { *out << testCase.name; }

class BattleEntryTest : public RefreshTriggersTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(BattleEntryTest, RunsThePassOnTheFirstBattleFrameOfEachStay) {
    std::vector<int> counts;
    for (const std::int32_t code : GetParam().sceneCodes) {
        battleEntryTrigger(code, countPass);
        counts.push_back(passes);
    }
    EXPECT_EQ(counts, GetParam().passesAfterEachFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BattleEntryTest,
    ::testing::Values(FrameCase{"TwoStaysInBattle", {1, 2, 2, 2, 5, 2, 2}, {0, 1, 1, 1, 1, 2, 2}},
                      FrameCase{"BattleOnTheVeryFirstFrame", {2, 2}, {1, 1}},
                      FrameCase{"AnyOtherCodeReArms", {2, 0, 2, -2, 2, 3, 3, 2}, {1, 1, 2, 2, 3, 3, 3, 4}},
                      FrameCase{"NeverInBattle", {0, 1, 3, -1}, {0, 0, 0, 0}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(RefreshTriggersTest, TheFlagIsSetBeforeThePassRuns) {
    static bool flagDuringPass = false;
    battleEntryTrigger(2, [] { flagDuringPass = inBattle; });
    EXPECT_TRUE(flagDuringPass);
    EXPECT_TRUE(inBattle);
    battleEntryTrigger(1, countPass);
    EXPECT_FALSE(inBattle);
}

struct CommandCase {
    std::string name;
    std::optional<std::string> command;  // none: a null pointer
    bool isRefresh;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CommandCase& testCase, std::ostream* out) { *out << testCase.name; }

class CommandTest : public RefreshTriggersTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, OnlyTheExactWordRunsThePassAndAnswersFalse) {
    const CommandCase& c = GetParam();
    // An exactly sized heap copy, so that a read past the terminating zero shows under the address
    // sanitizer.
    std::unique_ptr<char[]> text;
    if (c.command) {
        text = std::make_unique<char[]>(c.command->size() + 1);
        std::memcpy(text.get(), c.command->c_str(), c.command->size() + 1);
    }
    EXPECT_EQ(commandTrigger(text.get(), countPass), !c.isRefresh);
    EXPECT_EQ(passes, c.isRefresh ? 1 : 0);
    EXPECT_EQ(isRefreshCommand(text.get()), c.isRefresh);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTest,
    ::testing::Values(CommandCase{"ExactWord", "vestaro_update", true},
                      CommandCase{"CapitalLetter", "Vestaro_update", false},
                      CommandCase{"UpperCase", "VESTARO_UPDATE", false},
                      CommandCase{"TrailingBlank", "vestaro_update ", false},
                      CommandCase{"LeadingBlank", " vestaro_update", false},
                      CommandCase{"WithArgument", "vestaro_update 1", false},
                      CommandCase{"Suffix", "vestaro_updates", false},
                      CommandCase{"Prefixed", "xvestaro_update", false},
                      CommandCase{"BeginningOfTheWord", "vestaro_updat", false},
                      CommandCase{"FirstLetter", "v", false},
                      CommandCase{"Empty", "", false},
                      CommandCase{"Null", std::nullopt, false},
                      CommandCase{"TrailingLineBreak", "vestaro_update\n", false}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(RefreshTriggersTest, TheCommandNeitherReadsNorChangesTheBattleFlag) {
    // In battle: the command repaints, and the trigger stays as it was.
    battleEntryTrigger(2, countPass);
    EXPECT_FALSE(commandTrigger("vestaro_update", countPass));
    EXPECT_TRUE(inBattle);
    battleEntryTrigger(2, countPass);
    EXPECT_EQ(passes, 2);

    // Outside a battle: the command repaints, and the next battle still paints.
    battleEntryTrigger(1, countPass);
    EXPECT_FALSE(commandTrigger("vestaro_update", countPass));
    EXPECT_FALSE(inBattle);
    battleEntryTrigger(2, countPass);
    EXPECT_EQ(passes, 4);
}

}  // namespace
}  // namespace vestaro
