#include "preview/folder_lock.h"

#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace vestaro::tool {
namespace {

constexpr std::chrono::milliseconds pollInterval{50};

}  // namespace

#ifdef _WIN32

// Every run opens the file to be deleted when its last handle closes: the file is gone once no run
// holds or waits for it, and an open while it is being deleted is refused and tried again.
FolderLock::FolderLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience)
    : file_(lockFile) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        HANDLE handle = CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        DWORD error = GetLastError();
        if (handle != INVALID_HANDLE_VALUE) {
            OVERLAPPED whole{};
            if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
                handle_ = handle;
                held_ = true;
                return;
            }
            error = GetLastError();
            CloseHandle(handle);
        }
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_ACCESS_DENIED &&
            error != ERROR_SHARING_VIOLATION) {
            problem_ = std::system_category().message(static_cast<int>(error));
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(pollInterval);
    }
}

FolderLock::~FolderLock() {
    if (!held_) return;
    OVERLAPPED whole{};
    UnlockFileEx(handle_, 0, 1, 0, &whole);
    CloseHandle(handle_);
}

#else

// The holder removes the file before it lets go, so a run that took the lock on a file already
// removed finds another file at the name and tries again.
FolderLock::FolderLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience)
    : file_(lockFile) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const int descriptor = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            problem_ = std::generic_category().message(errno);
            return;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            struct stat locked {};
            struct stat named {};
            if (::fstat(descriptor, &locked) == 0 && ::stat(file_.c_str(), &named) == 0 &&
                locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
                descriptor_ = descriptor;
                held_ = true;
                return;
            }
            ::close(descriptor);
            continue;
        }
        const int error = errno;
        ::close(descriptor);
        if (error != EWOULDBLOCK && error != EINTR) {
            problem_ = std::generic_category().message(error);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(pollInterval);
    }
}

FolderLock::~FolderLock() {
    if (!held_) return;
    ::unlink(file_.c_str());
    ::close(descriptor_);
}

#endif

}  // namespace vestaro::tool
