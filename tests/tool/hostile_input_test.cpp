// The hostile-input table: the real tool over the demo game with one hostile file planted. Each
// row holds the exit status, the message that names the cause, what must hold of the folder
// afterwards (no file lost, a report in place), and that the run ended: a run is
// killed after five minutes, far beyond the ten seconds every row takes in a release build, so a
// row that hangs fails instead of stopping the suite. Time and memory are measured by
// hostile_input_peaks (scripts/hostile-peaks.sh), not here.
#include <algorithm>
#include <functional>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "hostile_cases.h"
#include "hostile_files.h"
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

    const std::vector<WatchedRun> ran = runCase(c, folder.path(), watchSeconds);
    for (std::size_t i = 0; i < ran.size(); ++i) {
        const WatchedRun& run = ran[i];
        SCOPED_TRACE(i == 0 ? "the run" : "a run alongside it");
        ASSERT_TRUE(run.ended) << c.what << ": still running after " << watchSeconds << " s";
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        EXPECT_NE((run.out + run.err).find(c.message), std::string::npos)
            << "expected: " << c.message << "\nstandard error:\n" << run.err << "\nstandard output:\n"
            << run.out.substr(0, 4000);
        // No byte of a name or a file reaches the terminal raw: the only control byte is the line
        // end, and no character reorders the text around it.
        for (const std::string* stream : {&run.out, &run.err}) {
            const std::size_t at = firstUnprintable(*stream);
            EXPECT_EQ(at, std::string::npos)
                << c.what << ": byte " << int(static_cast<unsigned char>((*stream)[at])) << " at " << at
                << " in\n" << *stream;
        }
        // A library's own words never reach the user.
        EXPECT_EQ(run.err.find("filesystem error"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("std::"), std::string::npos) << run.err;
    }
    if (c.holds) {
        EXPECT_EQ(c.holds(folder.path()), "") << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::Range<std::size_t>(0, hostileCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             std::string name;
                             for (const char c : hostileCases()[param.param].what)
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
                             return name;
                         });

// A run stopped at any moment of its swap: the next run finds the last report in place or puts it
// back, even when it fails itself, and removes what the stopped run left; a run after it leaves
// nothing beside the report. Each state is planted as the swap leaves it.
TEST(KilledPreview, EveryMomentLeavesAReportTheNextRunFinds) {
    namespace fs = std::filesystem;
    fake::TempGameFolder made;
    copyDemoGame(made.path() / "game");
    writeReport(made.path(), "report");
    const fs::path report = made.path() / "report";
    const std::string old = ".out.vestaro-old-0123456789abcdef";
    const std::string fresh = ".out.vestaro-new-fedcba9876543210";
    const auto copyReport = [&](const fs::path& to) { fs::copy(report, to, fs::copy_options::recursive); };
    const struct {
        std::string moment;
        std::function<void(const fs::path& folder)> plant;
    } moments[] = {
        {"while writing its new folder",
         [&](const fs::path& folder) {
             copyReport(folder / "out");
             fs::create_directories(folder / fresh / "pictures");
             writeFile(folder / fresh / ".vestaro-manifest", "vestaro report manifest 1\n");
             writeFile(folder / fresh / "index.html", "<!DOCTYPE html><html><he");
         }},
        {"after moving the last report aside",
         [&](const fs::path& folder) {
             copyReport(folder / old);
             copyReport(folder / fresh);
         }},
        {"after putting the new report in place",
         [&](const fs::path& folder) {
             copyReport(folder / "out");
             copyReport(folder / old);
         }},
        {"while removing the last report",
         [&](const fs::path& folder) {
             copyReport(folder / "out");
             copyReport(folder / old);
             fs::remove_all(folder / old / "pictures");
             fs::remove(folder / old / "index.html");
         }},
        {"after moving aside a report of a version without a manifest",
         [&](const fs::path& folder) {
             // Such versions wrote no wardrobe and no dressing room either.
             copyReport(folder / old);
             fs::remove(folder / old / ".vestaro-manifest");
             for (const char* page : {"wardrobe.html", "dressing-room.html", "dressing-room.js"})
                 fs::remove(folder / old / page);
             std::vector<fs::path> wardrobePictures;
             for (const fs::directory_entry& picture : fs::directory_iterator(folder / old / "pictures"))
                 if (picture.path().filename().string().starts_with("set-"))
                     wardrobePictures.push_back(picture.path());
             for (const fs::path& picture : wardrobePictures) fs::remove(picture);
         }},
    };
    for (const auto& [moment, plant] : moments) {
        SCOPED_TRACE("stopped " + moment);
        fake::TempGameFolder folder;
        copyDemoGame(folder.path() / "game");
        plant(folder.path());
        // A folder named almost like a run's is not one.
        const fs::path lookalike = folder.path() / ".out.vestaro-new-not-hex-at-all!";
        fs::create_directories(lookalike);

        const WatchedRun failed =
            runWatched(folder.path(), {"preview", "game", "--out", "out", "--module", "none.so"}, watchSeconds);
        ASSERT_TRUE(failed.ended);
        EXPECT_EQ(failed.exitStatus, 2) << failed.err;
        EXPECT_NE(readFile(folder.path() / "out" / "index.html").find(R"(content="vestaro preview")"),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(folder.path() / old));
        EXPECT_FALSE(fs::exists(folder.path() / fresh));

        const WatchedRun next = runWatched(folder.path(), {"preview", "game", "--out", "out"}, watchSeconds);
        ASSERT_TRUE(next.ended);
        EXPECT_EQ(next.exitStatus, 0) << next.err;
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{".out.vestaro-new-not-hex-at-all!", "game", "out"}));
    }
}

}  // namespace
}  // namespace vestaro::tool::hostile
