/*
 * Creates the odd file-system entries that SpecialFile names at a given path, for tests that need
 * one where a plain file is expected. makeSpecialFile first clears the path and then creates one
 * kind: a folder, the link kinds through std::filesystem, the FIFO with mkfifo, and the socket
 * through makeSocket, which binds an AF_UNIX stream socket and closes it at once. A failed POSIX
 * call becomes a std::system_error that carries errno and the path. nameOf gives each kind a short
 * label.
 */
#include "special_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <system_error>

namespace vestaro::fake {
namespace {

namespace fs = std::filesystem;

// Reads errno when it throws, so it is called straight after the call that failed; the message is
// `what`, a space, then the path.
[[noreturn]] void fail(const fs::path& path, const char* what) {
    throw std::system_error(errno, std::generic_category(),
                            std::string(what) + " " + path.string());
}

// The socket file stays after its descriptor is closed; nobody accepts on it.
void makeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // sun_path also needs room for the terminating zero, so a name exactly as long as the array is
    // refused; this keeps the memcpy of size + 1 bytes inside it.
    if (name.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + name);
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0) fail(path, "cannot make a socket for");
    // bind is the call that creates the socket file; its result is kept so that the descriptor is
    // closed before any throw.
    const int bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(descriptor);
    if (bound != 0) fail(path, "cannot bind a socket to");
}

}  // namespace

std::string nameOf(SpecialFile kind) {
    switch (kind) {
        case SpecialFile::folder: return "folder";
        case SpecialFile::fifo: return "FIFO";
        case SpecialFile::socket: return "socket";
        case SpecialFile::device: return "device";
        case SpecialFile::danglingLink: return "dangling link";
        case SpecialFile::linkLoop: return "link loop";
    }
    // Every named kind returns inside the switch, so only a value outside the enum reaches this
    // line.
    return "?";
}

void makeSpecialFile(const fs::path& path, SpecialFile kind) {
    // Clears a file, a link or a whole folder at the path, so the create calls below find it free;
    // a path that does not exist is no error here.
    fs::remove_all(path);
    switch (kind) {
        case SpecialFile::folder:
            fs::create_directories(path / "inside");
            return;
        case SpecialFile::fifo:
            if (::mkfifo(path.c_str(), 0644) != 0) fail(path, "cannot make a FIFO at");
            return;
        case SpecialFile::socket:
            makeSocket(path);
            return;
        case SpecialFile::device:
            // The device kind is a symbolic link to /dev/zero, not a device node of its own.
            fs::create_symlink("/dev/zero", path);
            return;
        case SpecialFile::danglingLink:
            fs::create_symlink(path.parent_path() / "no-such-file", path);
            return;
        case SpecialFile::linkLoop:
            // The target is the bare file name, which resolves relative to the link's own folder,
            // so the link points at itself.
            fs::create_symlink(path.filename(), path);
            return;
    }
}

}  // namespace vestaro::fake
