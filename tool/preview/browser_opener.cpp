/*
 * Opens a file in the desktop's default browser and returns an empty string on success or a
 * one-sentence reason on failure. One definition is compiled per platform: on Windows the shell's
 * "open" verb is asked to open the file; elsewhere xdg-open is started as a child process and its
 * exit status is awaited.
 */
#include "preview/browser_opener.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#endif

#include <cstdint>
#include <string>

#ifndef _WIN32
// posix_spawnp hands the child this array, so xdg-open runs with the tool's own environment.
extern char** environ;
#endif

namespace vestaro::tool {

#ifdef _WIN32

std::string openInBrowser(const std::filesystem::path& file) {
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", file.wstring().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success as a value above 32.
    if (reinterpret_cast<std::intptr_t>(result) > 32) return {};
    return "Windows could not open it (ShellExecute error " +
           std::to_string(reinterpret_cast<std::intptr_t>(result)) + ")";
}

#else

std::string openInBrowser(const std::filesystem::path& file) {
    // Run without a shell, so no character of the path is ever interpreted.
    const std::string path = file.string();
    char program[] = "xdg-open";
    std::string argument = path;
    // The argument array needs writable char pointers and must end in a null pointer, hence the
    // local copies of the program name and the path.
    char* arguments[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns its error number instead of setting errno; ENOENT means no xdg-open was
    // found on the search path.
    const int error = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (error != 0)
        return error == ENOENT ? std::string("xdg-open is not installed")
                               : "xdg-open cannot be started (" + std::string(std::strerror(error)) + ")";
    int status = 0;
    // Retried while a signal interrupts the wait, so the status read below is the child's own.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    // A child ended by a signal has no exit status and is reported as -1.
    return "xdg-open could not open it (exit status " +
           std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
}

#endif

}  // namespace vestaro::tool
