// Runs a program as the benchmarks measure it: its standard output thrown away, and what the kernel
// counted of the finished process.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace vestaro::bench {

struct ChildRun {
    bool done = false;            // it exited by itself with 0 or 1 (done, with findings to read)
    double processorSeconds = 0;  // user and system time
    long peakKilobytes = 0;       // resident memory
};

// `words[0]` is the program's path. Its standard error is thrown away too when `quiet`.
inline ChildRun runChild(std::vector<std::string> words, bool quiet = false) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull < 0) _exit(127);
        dup2(devNull, STDOUT_FILENO);
        if (quiet) dup2(devNull, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    run.done = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    run.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

}  // namespace vestaro::bench
