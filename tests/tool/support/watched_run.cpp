/*
 * Starts one or more tool processes with fork and execv, with no shell between, and watches them
 * together. Each child gets /dev/null as input and its own numbered output and error files. A 5 ms
 * polling loop reaps each child with wait4, which also fills in that child's resource usage. A
 * child still running after `watchSeconds` is killed and reaped. Afterwards each result takes its
 * exit status, peak memory and the two ends of each output file, and the files are removed.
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
    // One mebibyte, 1048576 bytes, is kept from each end of a large output.
    constexpr std::streamsize part = 1 << 20;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamsize size = in.tellg();
    const auto read = [&](std::streamoff from, std::streamsize length) {
        // `std::max` keeps the string's size at zero when the length passed in is negative.
        std::string text(static_cast<std::size_t>(std::max<std::streamsize>(length, 0)), '\0');
        in.seekg(from);
        in.read(text.data(), length);
        return text;
    };
    // A file of up to 2 MiB is read whole. For a 3 MiB file the result is bytes 0 to 1 MiB, then
    // the marker line, then the last MiB read from offset 2 MiB.
    if (size <= 2 * part) return read(0, size);
    return read(0, part) + "\n...\n" + read(size - part, part);
}

}  // namespace

WatchedRun runWatched(const fs::path& folder, const std::vector<std::string>& arguments,
                      double watchSeconds) {
    // The one-run case of `runWatchedTogether`: one argument list, one result.
    return runWatchedTogether(folder, {arguments}, watchSeconds).front();
}

std::vector<WatchedRun> runWatchedTogether(const fs::path& folder,
                                           const std::vector<std::vector<std::string>>& runs,
                                           double watchSeconds) {
    // The parent's bookkeeping for one child. `waiting` stays true until the child is reaped,
    // killed, or wait4 fails. `status` and `usage` are filled in by wait4.
    struct Started {
        pid_t child = -1;
        fs::path outFile;
        fs::path errFile;
        bool waiting = false;
        int status = 0;
        rusage usage{};
    };
    std::vector<Started> started(runs.size());
    // The clock starts before the first fork, so every run's time counts from the moment all of
    // them began.
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Started& run = started[i];
        run.outFile = folder / ("tool-stdout-" + std::to_string(i) + ".txt");
        run.errFile = folder / ("tool-stderr-" + std::to_string(i) + ".txt");
        // Named as when started from the PATH, so that its suggestions begin "vestaro".
        std::vector<std::string> words{"vestaro"};
        words.insert(words.end(), runs[i].begin(), runs[i].end());
        std::vector<char*> argv;
        // The pointers point into `words`, which lives until the end of this loop pass, past the
        // fork and the child's execv.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        run.child = fork();
        if (run.child == 0) {
            const int in = open("/dev/null", O_RDONLY);
            const int out = open(run.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(run.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // A child that cannot set up its streams or folder exits with 127, the same status as
            // a failed execv. The parent cannot tell the two apart.
            if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
            dup2(in, STDIN_FILENO);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            execv(VESTARO_TOOL_PATH, argv.data());
            _exit(127);
        }
        // A failed fork is never waited on, so its result keeps `ended` false and exit status -1.
        run.waiting = run.child > 0;
    }
    std::vector<WatchedRun> results(runs.size());
    for (;;) {
        // One reading of the clock per sweep serves every child polled in that sweep.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bool anyWaiting = false;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            Started& run = started[i];
            if (!run.waiting) continue;
            // WNOHANG returns 0 at once while the child still runs, so one slow child does not
            // hold up the others.
            const pid_t done = wait4(run.child, &run.status, WNOHANG, &run.usage);
            if (done == run.child) {
                results[i].ended = true;
                results[i].seconds = seconds;
                run.waiting = false;
            } else if (done < 0) {
                run.waiting = false;
            } else if (seconds > watchSeconds) {
                // A blocking wait4 after SIGKILL reaps the child and still collects its usage.
                // `ended` stays false.
                kill(run.child, SIGKILL);
                wait4(run.child, &run.status, 0, &run.usage);
                results[i].seconds = seconds;
                run.waiting = false;
            }
            anyWaiting = anyWaiting || run.waiting;
        }
        if (!anyWaiting) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Started& run = started[i];
        WatchedRun& result = results[i];
        // Only a run that ended by itself, with a normal exit, has an exit status. A killed or
        // signalled run reports -1.
        result.exitStatus = result.ended && WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
        // These figures come from wait4 for this one child, not from the test process.
        result.peakKilobytes = run.usage.ru_maxrss;
        result.out = endsOf(run.outFile);
        result.err = endsOf(run.errFile);
        // The error-code overload of `remove` keeps a failed removal from throwing.
        std::error_code ignored;
        fs::remove(run.outFile, ignored);
        fs::remove(run.errFile, ignored);
    }
    return results;
}

}  // namespace vestaro::tool
