#include "host/regular_file.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vestaro {

bool isRegularFile(const std::string& nativePath) noexcept {
#if defined(_WIN32)
    // The narrow name as the C runtime's fopen takes it, in the same code page. Windows has no
    // FIFOs in the file system; folders and device names are what must not pass.
    const DWORD attributes = GetFileAttributesA(nativePath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
#else
    // stat follows links; a loop of them fails with ELOOP.
    struct stat status {};
    return ::stat(nativePath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
#endif
}

bool opensForReading(const std::string& nativePath) noexcept {
#if defined(_WIN32)
    // Opened and closed, with the sharing the C runtime's fopen asks for, so that a file another
    // program holds without sharing fails here as it would in the loader.
    const HANDLE file = CreateFileA(nativePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
#else
    return ::access(nativePath.c_str(), R_OK) == 0;
#endif
}

}  // namespace vestaro
