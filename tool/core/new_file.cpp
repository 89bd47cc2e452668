#include "core/new_file.h"

#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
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
NewFile writeNewFile(const fs::path& file, const std::string& content) {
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
    return NewFile::written;
}
#else
NewFile writeNewFile(const fs::path& file, const std::string& content) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    if (close(fd) != 0) cannotWrite(file, std::generic_category().message(errno));
    return NewFile::written;
}
#endif

}  // namespace vestaro::tool
