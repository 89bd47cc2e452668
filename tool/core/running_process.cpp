/*
 * Tells whether a process id names a live process, with one body for Windows and one for POSIX. An
 * id that does not fit the platform's id type is never running, and any answer short of a clear
 * "no such process" counts as running.
 */
#include "core/running_process.h"

#include <cerrno>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace vestaro::tool {

#if defined(_WIN32)
std::uint64_t thisProcessId() { return GetCurrentProcessId(); }

bool processRunning(std::uint64_t id) {
    const auto windowsId = static_cast<DWORD>(id);
    if (id == 0 || windowsId != id) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, windowsId);
    // Only an invalid-parameter failure means no process has the id; access denied and other
    // failures count as running.
    if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) == 0 || exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}
#else
std::uint64_t thisProcessId() { return static_cast<std::uint64_t>(getpid()); }

bool processRunning(std::uint64_t id) {
    // kill() reads 0 and negative ids as process groups: no such id is a single process's.
    const auto posixId = static_cast<pid_t>(id);
    if (posixId <= 0 || static_cast<std::uint64_t>(posixId) != id) return false;
    // Signal 0 only tests the id. A failure other than ESRCH, such as EPERM, still means the
    // process exists.
    return kill(posixId, 0) == 0 || errno != ESRCH;
}
#endif

}  // namespace vestaro::tool
