/*
 * Runs the tool binary once, from its full path, without a shell. Its standard input is /dev/null
 * and its output streams go to fixed-name files in `folder`. The parent polls it every 5 ms, kills
 * it after `watchSeconds`, and reports its exit status, time, peak memory and the two ends of each
 * stream.
 */
#include "watched_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// The first and the last megabyte of a file: where a report's header and its findings are.
std::string endsOf(const fs::path& file) {
    constexpr std::streamsize part = 1 << 20;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamsize size = in.tellg();
    const auto read = [&](std::streamoff from, std::streamsize length) {
        std::string text(static_cast<std::size_t>(std::max<std::streamsize>(length, 0)), '\0');
        in.seekg(from);
        in.read(text.data(), length);
        return text;
    };
    if (size <= 2 * part) return read(0, size);
    return read(0, part) + "\n...\n" + read(size - part, part);
}

}  // namespace

WatchedRun runWatched(const fs::path& folder, const std::vector<std::string>& arguments,
                      double watchSeconds) {
    const fs::path outFile = folder / "tool-stdout.txt";
    const fs::path errFile = folder / "tool-stderr.txt";
    std::vector<std::string> words{VESTARO_TOOL_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The clock starts before fork, so the child's start-up counts toward its time.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Exit status 127 here is the same as for a failed execv, so a setup failure looks like a
        // failed start.
        if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // `argv[0]` is the full tool path, so the program sees its path and not a bare name.
        execv(argv[0], argv.data());
        _exit(127);
    }
    WatchedRun run;
    // When fork fails there is nothing to wait on, and the default result has `ended` false.
    if (child < 0) return run;
    int status = 0;
    rusage usage{};
    for (;;) {
        // WNOHANG returns 0 while the child still runs, so the loop can check the clock between
        // polls.
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done == child) {
            run.ended = true;
            run.seconds = seconds;
            break;
        }
        // A wait4 error ends the watch with `ended` false and no time recorded.
        if (done < 0) break;
        if (seconds > watchSeconds) {
            kill(child, SIGKILL);
            // The blocking wait4 after SIGKILL reaps the child and records its final usage.
            wait4(child, &status, 0, &usage);
            run.seconds = seconds;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exitStatus = run.ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    run.out = endsOf(outFile);
    run.err = endsOf(errFile);
    // The throwing overload of `remove`: a removal that fails raises `filesystem_error` out of
    // `runWatched`.
    fs::remove(outFile);
    fs::remove(errFile);
    return run;
}

}  // namespace vestaro::tool
