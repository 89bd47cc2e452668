// Things that stand where a game folder should hold a plain file: made at test time, never
// committed.
#pragma once

#include <filesystem>
#include <string>

namespace vestaro::fake {

enum class SpecialFile {
    folder,        // a folder named like the file
    fifo,          // a named pipe nobody writes to: opening it for reading waits for a writer
    socket,        // a bound UNIX domain socket
    device,        // a link to /dev/zero, which never ends
    danglingLink,  // a link to a path that does not exist
    linkLoop,      // a link to itself
};

// A short name for test case names and messages: "folder", "FIFO", ...
std::string nameOf(SpecialFile kind);

// Replaces whatever is at `path` with a thing of that kind; its parent folder must exist.
void makeSpecialFile(const std::filesystem::path& path, SpecialFile kind);

}  // namespace vestaro::fake
