// Reading a game maker's file whole: only a regular file (after following links) and only up to a
// size limit, so that no FIFO, device, loop of links or sparse giant can stop the tool or fill its
// memory. readRegularFile is the one check of "a regular file we may read" that the tool and the
// stand-in host make before they read any file of a game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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

// What one read of a file found.
struct FileRead {
    enum class Outcome {
        read,        // `bytes` holds the whole file
        notAFile,    // nothing was opened: `look` says what stands there (missing included)
        cannotOpen,  // a regular file that does not open: `detail` says why
        tooLarge,    // more than the limit: `size` is its size when it was known before reading
        cutShort,    // a read failed before the end of the file
    };
    Outcome outcome = Outcome::notAFile;
    PathLook look;
    std::optional<std::uintmax_t> size;
    std::string detail;
    std::string bytes;

    bool ok() const { return outcome == Outcome::read; }
};

// Looks at the path once, opens it only when it is a regular file, and reads it whole when it
// holds at most `maxBytes`; a file larger than that is not read.
FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Why a read failed, worded to follow "cannot read <file>: " (as notAFileReason, or "it is
// 70000000 bytes, more than the 67108864 allowed"). Empty for a read that succeeded.
std::string readProblem(const FileRead& read, std::uintmax_t maxBytes);

// readRegularFile for callers that need the bytes or a problem only. On failure returns false with
// `problem` as readProblem words it.
bool readFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes,
                   std::string& problem);

}  // namespace vestaro::common
