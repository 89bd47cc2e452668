// The hostile-input table: the real tool over the demo game with one hostile file planted. Each
// row holds the exit status, the message that names the cause, and that the run ended: a run is
// killed after five minutes, far beyond the ten seconds every row takes in a release build, so a
// row that hangs fails instead of stopping the suite. Time and memory are measured by
// hostile_input_peaks (scripts/hostile-peaks.sh), not here.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "hostile_cases.h"
#include "temp_game_folder.h"

namespace vestaro::tool::hostile {
namespace {

constexpr double watchSeconds = 300;

class HostileInput : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HostileInput, EndsWithTheStatusAndTheMessage) {
    const HostileCase& c = hostileCases()[GetParam()];
    fake::TempGameFolder folder;
    copyDemoGame(folder.path() / "game");
    c.plant(folder.path() / "game");

    const WatchedRun run = runWatched(folder.path(), c.arguments, watchSeconds);
    ASSERT_TRUE(run.ended) << c.what << ": still running after " << watchSeconds << " s";
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
    EXPECT_NE((run.out + run.err).find(c.message), std::string::npos)
        << "expected: " << c.message << "\nstandard error:\n" << run.err << "\nstandard output:\n"
        << run.out.substr(0, 4000);
    // No byte of a name or a file reaches the terminal raw: the only control byte is the line end.
    for (const std::string* stream : {&run.out, &run.err}) {
        const auto control = std::find_if(stream->begin(), stream->end(), [](char ch) {
            const auto byte = static_cast<unsigned char>(ch);
            return (byte < 0x20 && ch != '\n') || byte == 0x7F;
        });
        EXPECT_EQ(control, stream->end())
            << c.what << ": control byte " << int(static_cast<unsigned char>(*control)) << " in\n" << *stream;
    }
    // A library's own words never reach the user.
    EXPECT_EQ(run.err.find("filesystem error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("std::"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::Range<std::size_t>(0, hostileCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             std::string name;
                             for (const char c : hostileCases()[param.param].what)
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
                             return name;
                         });

TEST(KilledPreview, WhatItLeftIsRemovedByTheNextRun) {
    // A run killed before its swap leaves its new report folder beside the target.
    fake::TempGameFolder folder;
    copyDemoGame(folder.path() / "game");
    const std::filesystem::path staleNew = folder.path() / ".out.vestaro-new-0123456789abcdef";
    const std::filesystem::path staleOld = folder.path() / ".out.vestaro-old-fedcba9876543210";
    const std::filesystem::path lookalike = folder.path() / ".out.vestaro-new-not-hex-at-all!";
    for (const auto& path : {staleNew, staleOld, lookalike})
        std::filesystem::create_directories(path / "pictures");
    const WatchedRun run = runWatched(folder.path(), {"preview", "game", "--out", "out"}, watchSeconds);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(staleNew));
    EXPECT_FALSE(std::filesystem::exists(staleOld));
    EXPECT_TRUE(std::filesystem::exists(lookalike));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "out" / "index.html"));
}

}  // namespace
}  // namespace vestaro::tool::hostile
