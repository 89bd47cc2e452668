#include "core/new_file.h"

#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/tool_error.h"
#include "core/tool_paths.h"

namespace vestaro::tool {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void cannotWrite(const fs::path& file, const std::string& reason) {
    std::error_code ignored;
    fs::remove(file, ignored);
    throw ToolError(shownPath(file) + ": cannot be written (" + reason +
                    "); check the folder's permissions and free space");
}

}  // namespace

#if defined(_WIN32)
// Windows keeps who may read a file in the folder's inherited access list; of the permission bits
// only "read-only" is a file's own, and that is what is copied.
NewFile writeNewFile(const fs::path& file, const std::string& content, const fs::path& accessLike) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return NewFile::exists;
        throw ToolError(shownPath(file) + ": cannot be created (Windows error " +
                        std::to_string(error) + "); check the folder's permissions");
    }
    DWORD written = 0;
    const bool ok = WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written,
                              nullptr) != 0 &&
                    written == content.size();
    const bool closed = CloseHandle(handle) != 0;
    if (!ok || !closed) cannotWrite(file, "Windows error " + std::to_string(GetLastError()));
    if (!accessLike.empty()) {
        std::error_code error;
        const fs::perms bits = fs::status(accessLike, error).permissions();
        if (!error) fs::permissions(file, bits, error);
        if (error) cannotWrite(file, error.message());
    }
    return NewFile::written;
}
#else
namespace {

// Gives the open new file `like`'s owner (where the writer may), group and permission bits; the
// reason when it fails. The group's bits are meant for `like`'s group: when the file cannot have
// that group, they are left off rather than granted to another.
std::string takeAccess(int fd, const struct stat& like) {
    const bool sameGroup = fchown(fd, like.st_uid, like.st_gid) == 0 ||
                           fchown(fd, static_cast<uid_t>(-1), like.st_gid) == 0;
    mode_t mode = like.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    if (!sameGroup) mode &= ~S_IRWXG;
    if (fchmod(fd, mode) != 0) return std::generic_category().message(errno);
    return {};
}

}  // namespace

NewFile writeNewFile(const fs::path& file, const std::string& content, const fs::path& accessLike) {
    struct stat like {};
    if (!accessLike.empty() && stat(accessLike.c_str(), &like) != 0) {
        const std::string reason = std::generic_category().message(errno);
        throw ToolError(shownPath(accessLike) + ": cannot be read (" + reason + "); check its permissions");
    }
    // Like another file: made for its owner alone until it has that file's access.
    const mode_t createMode = accessLike.empty() ? 0666 : like.st_mode & (S_IRUSR | S_IWUSR);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd < 0) {
        if (errno == EEXIST) return NewFile::exists;
        throw ToolError(shownPath(file) + ": cannot be created (" +
                        std::generic_category().message(errno) +
                        "); check the folder's permissions");
    }
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = errno;
            close(fd);
            cannotWrite(file, std::generic_category().message(error));
        }
        done += static_cast<std::size_t>(n);
    }
    if (!accessLike.empty()) {
        if (const std::string problem = takeAccess(fd, like); !problem.empty()) {
            close(fd);
            cannotWrite(file, problem);
        }
    }
    if (close(fd) != 0) cannotWrite(file, std::generic_category().message(errno));
    return NewFile::written;
}
#endif

}  // namespace vestaro::tool
