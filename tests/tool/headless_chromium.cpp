/*
 * Finds a Chromium on the PATH, runs it headless through `timeout` with its printed page and
 * standard error sent to files in a work folder, and reads both back. Results are then read from
 * that run: verdictOf takes the JSON between the verdict element's opening tag and the next
 * `</pre>`, and consoleMessages keeps the log's console lines for one page.
 */
#include "headless_chromium.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "temp_game_folder.h"

// Passed to posix_spawnp so that the child gets this process's environment, PATH included.
extern char** environ;

namespace vestaro::tool {

namespace fs = std::filesystem;

namespace {

// Runs a program to its end, its output going to files; gives its exit status.
int run(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err) {
    // argv needs non-const char pointers, so it points into a copy that must outlive the spawn.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads nothing from the test's input; its output files are truncated, or created
    // with mode 0644.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn and a child ended by a signal both give -1.
    if (error != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

fs::path findChromium() {
    const char* path = std::getenv("PATH");
    // With PATH unset only /usr/bin and /bin are searched; in each folder both names are tried,
    // and the first executable found is returned.
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        for (const char* name : {"chromium", "chromium-browser"})
            if (const fs::path candidate = fs::path(folder) / name; access(candidate.c_str(), X_OK) == 0)
                return candidate;
    return {};
}

ChromiumRun runChromium(const fs::path& chromium, const fs::path& page, const fs::path& work, int virtualTimeMs) {
    fs::create_directories(work / "profile");
    // `timeout` stops Chromium after 300 seconds, and a profile folder of its own keeps the run
    // off any other profile.
    std::vector<std::string> arguments{
        "timeout", "300", chromium.string(), "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--user-data-dir=" + (work / "profile").string(), "--allow-file-access-from-files",
        "--enable-logging=stderr", "--v=0", "--window-size=1600,1000"};
    if (virtualTimeMs > 0) arguments.push_back("--virtual-time-budget=" + std::to_string(virtualTimeMs));
    // The printed page (--dump-dom) and the page's file URL come last, after the optional
    // virtual-time budget.
    arguments.insert(arguments.end(), {"--dump-dom", "file://" + page.string()});
    ChromiumRun result;
    result.exitStatus = run(arguments, work / "dom.txt", work / "log.txt");
    result.dom = fake::contentOf(work / "dom.txt");
    result.log = fake::contentOf(work / "log.txt");
    return result;
}

nlohmann::json verdictOf(const ChromiumRun& run) {
    // The opening tag alone, `<pre id="verdict">`, cut from the element at its first '>'.
    const std::string open(verdictElement.substr(0, verdictElement.find('>') + 1));
    const std::size_t start = run.dom.find(open);
    const std::size_t end = run.dom.find("</pre>", start);
    // No element, no closing tag, or nothing between them means the page wrote no verdict;
    // malformed text gives the library's discarded value instead of throwing.
    if (start == std::string::npos || end == std::string::npos || end == start + open.size()) return nullptr;
    return nlohmann::json::parse(run.dom.substr(start + open.size(), end - start - open.size()), nullptr, false);
}

std::string consoleMessages(const ChromiumRun& run, const std::string& pathPart) {
    std::istringstream lines(run.log);
    std::string messages;
    // Keeps lines that are console messages and whose text holds pathPart, each followed by a
    // newline.
    for (std::string line; std::getline(lines, line);)
        if (line.find(":CONSOLE") != std::string::npos && line.find(pathPart) != std::string::npos)
            messages += line + "\n";
    return messages;
}

}  // namespace vestaro::tool
