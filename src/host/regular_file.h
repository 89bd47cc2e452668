// The plug-in reads only regular files: a FIFO would block the host's thread in the open call, a
// device such as /dev/zero never ends, and a folder opens like an empty file on some systems.
#pragma once

#include <string>

namespace vestaro {

// True when the native path leads, after following links, to a regular file. A missing path, a
// loop of links, a path that cannot be looked at and anything that is not a regular file (folder,
// FIFO, device, socket) give false. Never throws.
bool isRegularFile(const std::string& nativePath) noexcept;

// True when the file at the native path can be opened for reading now (as the host's loader will
// open it), without opening it where the system can say so: one system call instead of an open and
// a close, for every sheet of every pass. Never throws.
bool opensForReading(const std::string& nativePath) noexcept;

}  // namespace vestaro
