// The demo's report in a real browser: headless Chromium loads a test page that holds the report
// in a frame, inspects it once everything has loaded and writes its verdict into its own page,
// which Chromium prints (--dump-dom). Console messages come from Chromium's log on standard error.
// Skipped, with a message, only where no Chromium is installed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "temp_game_folder.h"
#include "tool_run.h"

extern char** environ;

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

fs::path findChromium() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        for (const char* name : {"chromium", "chromium-browser"})
            if (const fs::path candidate = fs::path(folder) / name; access(candidate.c_str(), X_OK) == 0)
                return candidate;
    return {};
}

// Runs a program to its end, its output going to files; gives its exit status.
int run(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err) {
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The page that inspects the report: every picture, and the heroes' names as the page shows them.
constexpr const char* inspector = R"(<!DOCTYPE html>
<html><body><iframe id="report" src="report/index.html" style="width:1200px;height:900px"></iframe>
<pre id="verdict"></pre>
<script>
window.addEventListener('load', () => {
  let verdict;
  try {
    const page = document.getElementById('report').contentDocument;
    const images = [...page.images];
    verdict = {
      images: images.length,
      notLoaded: images.filter(i => !i.complete || i.naturalWidth === 0).map(i => i.getAttribute('src')),
      names: [...page.querySelectorAll('section.hero h2')].map(h => h.textContent),
      shown: page.body.innerText,
    };
  } catch (e) {
    verdict = {error: String(e)};
  }
  document.getElementById('verdict').textContent = 'VERDICT' + JSON.stringify(verdict) + 'END';
});
</script></body></html>
)";

TEST(PreviewInBrowser, TheDemoReportLoadsWholeWithoutConsoleMessagesAndNamesEveryHero) {
    const fs::path chromium = findChromium();
    if (chromium.empty())
        GTEST_SKIP() << "no Chromium installed, so the report is not checked in a browser; "
                        "scripts/install-deps.sh --tests installs Debian's chromium";

    fake::TempGameFolder folder;
    const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
    const ToolRun preview = runTool(folder.path(), {"preview", demo.string(), "--out", "report"});
    ASSERT_EQ(preview.exitStatus, 0) << preview.err;
    std::ofstream(folder.path() / "inspect.html") << inspector;
    fs::create_directories(folder.path() / "profile");

    const int status = run({"timeout", "300", chromium.string(), "--headless", "--no-sandbox", "--disable-gpu",
                            "--no-first-run", "--disable-background-networking", "--disable-component-update",
                            "--disable-sync", "--user-data-dir=" + (folder.path() / "profile").string(),
                            "--allow-file-access-from-files", "--enable-logging=stderr", "--v=0",
                            "--dump-dom", "file://" + (folder.path() / "inspect.html").string()},
                           folder.path() / "dom.txt", folder.path() / "log.txt");
    const std::string dom = contentOf(folder.path() / "dom.txt");
    const std::string log = contentOf(folder.path() / "log.txt");
    ASSERT_EQ(status, 0) << log;
    const std::size_t start = dom.find("VERDICT{");
    ASSERT_NE(start, std::string::npos) << dom << log;
    const nlohmann::json verdict =
        nlohmann::json::parse(dom.substr(start + 7, dom.find("}END", start) + 1 - start - 7));
    ASSERT_FALSE(verdict.contains("error")) << verdict.dump();

    EXPECT_GT(verdict["images"].get<int>(), 4 * 32 * 9);  // 9 windows per pose row, 4 heroes
    EXPECT_TRUE(verdict["notLoaded"].empty()) << verdict["notLoaded"].dump();
    // The demo's party, as game.json names it.
    EXPECT_EQ(verdict["names"], nlohmann::json::array({"Aldric", "Mirelle", "Tamsin", "Osric"}));
    // Item names as game.json gives them, the apostrophe of "Thief's Ring" included.
    for (const char* shown : {"Aldric", "Mirelle", "Tamsin", "Osric", "own battler set only", "with every layer",
                              "item 23 \"Steel Plate\"", "item 33 \"Thief's Ring\""})
        EXPECT_THAT(verdict["shown"].get<std::string>(), ::testing::HasSubstr(shown));

    // The report has no script; anything on the console is the browser complaining about it.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find(":CONSOLE") != std::string::npos && line.find("/report/") != std::string::npos)
            ADD_FAILURE() << "console: " << line;
}

}  // namespace
}  // namespace vestaro::tool
