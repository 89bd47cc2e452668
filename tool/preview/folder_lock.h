// One run at a time on a report folder: an exclusive lock on a file beside it, so that a second
// preview on the same --out waits for the first instead of sweeping away the folder it is writing.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace vestaro::tool {

class FolderLock {
public:
    // Takes the lock on `lockFile` (made when missing), waiting up to `patience` while another
    // process holds it.
    FolderLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience);
    ~FolderLock();  // removes the lock file and lets it go

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }
    // Why it is not held: empty when another process still holds it, else the system's message.
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path file_;
    bool held_ = false;
    std::string problem_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

}  // namespace vestaro::tool
