// Reading a game maker's file whole: only a regular file (after following links) and only up to a
// size limit, so that no FIFO, device, loop of links or sparse giant can stop the tool or fill its
// memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace vestaro::common {

// What stands at a path, after following links.
enum class PathKind { regularFile, missing, folder, fifo, device, socket, linkLoop, danglingLink,
                      other, unreadable };

struct PathLook {
    PathKind kind = PathKind::missing;
    std::string detail;  // the system's message (missing, unreadable), or a dangling link's target
};

PathLook lookAt(const std::filesystem::path& path);

// Why the thing at the path is not a file to read, worded to follow "cannot read <file>: ":
// "it is a FIFO, not a file", "it is a link that leads back to itself (a loop of links)", the
// system's message for a missing or unreadable path. Empty for a regular file.
std::string notAFileReason(const PathLook& look);

// The thing as a noun, to follow "<name> is ": "a folder", "a FIFO", "a device", "a socket", "a
// loop of links", "a link to a missing file". Empty for a regular file, a missing or an unreadable
// path.
std::string kindName(PathKind kind);

// Reads the regular file at `path` whole into `bytes` when it holds at most `maxBytes`. On failure
// returns false with `problem` saying why, worded to follow "cannot read <file>: " (as
// notAFileReason, or "it is 70000000 bytes, more than the 67108864 allowed").
bool readFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes,
                   std::string& problem);

}  // namespace vestaro::common
