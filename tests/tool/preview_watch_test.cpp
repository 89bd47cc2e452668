// `vestaro preview --watch` and `--open`, run as a user runs them. The watch is followed by what it
// writes, never by the clock: each wait ends when the report changes, with a generous deadline only
// so that a broken watch fails the test instead of hanging it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_game_folder.h"
#include "tool_run.h"

extern char** environ;

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using fake::contentOf;

// Waits until the condition holds; false if it never does within a deadline far beyond any run.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// A copy of the demo game that the test may change.
class PreviewWatch : public ::testing::Test {
protected:
    PreviewWatch() {
        fs::copy(fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo", game(), fs::copy_options::recursive);
        fs::remove_all(game() / "generator");
    }
    ~PreviewWatch() override {
        // A watch that a failed assertion left running.
        if (watch_ > 0) {
            kill(watch_, SIGKILL);
            waitpid(watch_, nullptr, 0);
        }
    }
    fs::path game() const { return folder_.path() / "game"; }
    fs::path out() const { return folder_.path() / "out"; }
    fs::path index() const { return out() / "index.html"; }

    // Starts the tool in the background, its output going to files.
    pid_t start(const std::vector<std::string>& arguments) {
        std::vector<std::string> words{VESTARO_TOOL_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (folder_.path() / "stdout.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (folder_.path() / "stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(error, 0);
        return child;
    }
    std::string out(const char* stream) const { return contentOf(folder_.path() / stream); }

    fake::TempGameFolder folder_;
    pid_t watch_ = 0;
};

TEST_F(PreviewWatch, WritesTheReportAgainAfterEachChangeAndStopsOnCtrlC) {
    const pid_t watch = start({"preview", game().string(), "--out", out().string(), "--watch"});
    watch_ = watch;
    ASSERT_TRUE(eventually([&] { return out("stdout.txt").find("press Ctrl-C") != std::string::npos; }))
        << out("stderr.txt");
    const std::string kiteShield = "battler set 11 &quot;Kite Shield";  // one of Aldric's layers
    EXPECT_THAT(contentOf(index()), HasSubstr(kiteShield));

    // The kite shield's rule goes: its layer leaves Aldric's report.
    std::string rules = contentOf(game() / "OndrelPlugins" / "Vestaro.csv");
    rules.erase(rules.find("Kite shield"), rules.find('\n', rules.find("Kite shield")) + 1 - rules.find("Kite shield"));
    std::ofstream(game() / "OndrelPlugins" / "Vestaro.csv", std::ios::binary) << rules;
    ASSERT_TRUE(eventually([&] { return contentOf(index()).find(kiteShield) == std::string::npos; }));
    EXPECT_THAT(contentOf(index()), HasSubstr("Aldric"));

    // While watching, the pages ask for themselves again: the browser shows each new report.
    const std::string refresh = "<meta http-equiv=\"refresh\" content=\"1\">";
    EXPECT_THAT(contentOf(index()), HasSubstr(refresh));
    EXPECT_THAT(contentOf(out() / "wardrobe.html"), HasSubstr(refresh));
    EXPECT_THAT(contentOf(out() / "dressing-room.html"), HasSubstr(refresh));

    // A game.json that does not read (as in the middle of saving) leaves the last report whole, its
    // pages saying so in a banner over it.
    const std::string report = contentOf(index());
    const std::string picture = contentOf(out() / "0-Aldric.png");
    const std::string gameJson = contentOf(game() / "game.json");
    std::ofstream(game() / "game.json", std::ios::binary) << gameJson.substr(0, gameJson.size() / 2);
    const std::string banner = "<div class=\"box failed\" id=\"failed\"><b>The last rebuild failed:</b> ";
    ASSERT_TRUE(eventually([&] { return contentOf(index()).find(banner) != std::string::npos; }));
    EXPECT_THAT(out("stderr.txt"), HasSubstr("the last report written stays"));
    std::string page = contentOf(index());
    const std::size_t start = page.find(banner);
    const std::string told = page.substr(start, page.find("</div>\n", start) + 7 - start);
    EXPECT_THAT(told, HasSubstr("game.json"));
    EXPECT_EQ(page.erase(start, told.size()), report);
    EXPECT_EQ(contentOf(out() / "0-Aldric.png"), picture);
    EXPECT_THAT(contentOf(out() / "wardrobe.html"), HasSubstr(told));
    EXPECT_THAT(contentOf(out() / "dressing-room.html"), HasSubstr(told));

    // Fixed again, with Aldric renamed: the watch goes on, and the banner goes.
    std::string renamed = gameJson;
    renamed.replace(renamed.find("\"Aldric\""), 8, "\"Aldo\"");
    std::ofstream(game() / "game.json", std::ios::binary) << renamed;
    ASSERT_TRUE(eventually([&] { return fs::exists(out() / "0-Aldo.png"); }));
    EXPECT_THAT(contentOf(index()), Not(HasSubstr(banner)));
    EXPECT_THAT(contentOf(out() / "wardrobe.html"), Not(HasSubstr(banner)));
    EXPECT_THAT(contentOf(out() / "dressing-room.html"), Not(HasSubstr(banner)));

    ASSERT_EQ(kill(watch, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(watch, &status, 0), watch);
    watch_ = 0;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_THAT(out("stdout.txt"), ::testing::EndsWith("stopped watching\n"));
    EXPECT_THAT(contentOf(index()), HasSubstr("<h2>Aldo</h2>"));
    // Nobody writes them again: the pages stop asking for themselves.
    EXPECT_THAT(contentOf(index()), Not(HasSubstr(refresh)));
    EXPECT_THAT(contentOf(out() / "wardrobe.html"), Not(HasSubstr(refresh)));
    EXPECT_THAT(contentOf(out() / "dressing-room.html"), Not(HasSubstr(refresh)));
    // Nothing of a run is left beside the report.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game", "out", "stderr.txt", "stdout.txt"}));
}

TEST_F(PreviewWatch, AnOptionThatDoesNotFitTheGameEndsTheWatchAtOnce) {
    const pid_t watch = start({"preview", game().string(), "--out", out().string(), "--watch",
                               "--equip", "0:weapon=999"});
    int status = 0;
    ASSERT_EQ(waitpid(watch, &status, 0), watch);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_THAT(out("stderr.txt"), HasSubstr("--equip 0:weapon=999: the game's items run from 1 to 40"));
    EXPECT_FALSE(fs::exists(out()));
}

// --open hands the page to xdg-open, without a shell; here a stand-in xdg-open notes what it got.
TEST_F(PreviewWatch, OpenHandsThePageToTheDesktop) {
    const fs::path bin = folder_.path() / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/opened.txt\"\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    ASSERT_EQ(setenv("PATH", (bin.string() + ":" + path).c_str(), 1), 0);
    const fs::path spaced = folder_.path() / "my report; $(x)";
    const ToolRun run = runTool(folder_.path(), {"preview", game().string(), "--out", spaced.string(), "--open"});
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(contentOf(bin / "opened.txt"), (spaced / "index.html").string() + "\n");

    // Without a browser to open it, the report still stands and the user is told where it is.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
    ASSERT_EQ(setenv("PATH", (bin.string() + ":" + path).c_str(), 1), 0);
    const ToolRun failed = runTool(folder_.path(), {"preview", game().string(), "--out", out().string(), "--open"});
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(failed.exitStatus, 0);
    EXPECT_THAT(failed.err, HasSubstr("--open: xdg-open could not open it (exit status 3); open " +
                                      index().string() + " by hand"));
    EXPECT_TRUE(fs::exists(index()));
}

}  // namespace
}  // namespace vestaro::tool
