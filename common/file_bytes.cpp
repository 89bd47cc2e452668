#include "file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

namespace vestaro::common {
namespace {

namespace fs = std::filesystem;

// Deleter for the unique_ptr in readRegularFile, so every early return closes the file; unique_ptr
// never calls it with a null pointer.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

PathLook lookAt(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A not_found error is no failure here: it falls through to the switch, where a dangling link
    // is told apart from a plain missing path.
    if (error && status.type() != fs::file_type::not_found) {
        if (error == std::errc::too_many_symbolic_link_levels) return {PathKind::linkLoop, {}};
        return {PathKind::unreadable, error.message()};
    }
    switch (status.type()) {
        case fs::file_type::regular: return {PathKind::regularFile, {}};
        case fs::file_type::directory: return {PathKind::folder, {}};
        case fs::file_type::fifo: return {PathKind::fifo, {}};
        case fs::file_type::block:
        case fs::file_type::character: return {PathKind::device, {}};
        case fs::file_type::socket: return {PathKind::socket, {}};
        case fs::file_type::not_found: {
            std::error_code linkError;
            // status followed the link and found nothing, so symlink_status looks at the link
            // itself, and the detail becomes the link's target.
            if (fs::is_symlink(fs::symlink_status(path, linkError)))
                return {PathKind::danglingLink, fs::read_symlink(path, linkError).string()};
            return {PathKind::missing, std::make_error_code(std::errc::no_such_file_or_directory).message()};
        }
        default: return {PathKind::other, {}};
    }
}

std::string kindName(PathKind kind) {
    switch (kind) {
        case PathKind::folder: return "a folder";
        case PathKind::fifo: return "a FIFO";
        case PathKind::device: return "a device";
        case PathKind::socket: return "a socket";
        case PathKind::linkLoop: return "a loop of links";
        case PathKind::danglingLink: return "a link to a missing file";
        case PathKind::other: return "not a file";
        case PathKind::regularFile:
        case PathKind::missing:
        case PathKind::unreadable: break;
    }
    return {};
}

std::string notAFileReason(const PathLook& look) {
    switch (look.kind) {
        case PathKind::regularFile: return {};
        case PathKind::missing:
        case PathKind::unreadable: return look.detail;
        case PathKind::linkLoop: return "it is a link that leads back to itself (a loop of links)";
        case PathKind::danglingLink: return "it is a link to " + look.detail + ", which does not exist";
        case PathKind::other: return "it is not a file";
        // Reached by folder, fifo, device and socket, the kinds kindName names.
        default: return "it is " + kindName(look.kind) + ", not a file";
    }
}

FileRead readRegularFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileRead read;
    read.look = lookAt(path);
    // outcome keeps its default, notAFile, and look says what stands there.
    if (read.look.kind != PathKind::regularFile) return read;
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        read.outcome = FileRead::Outcome::cannotOpen;
        // errno was cleared before fopen so a leftover value is not reported; if errno is still 0,
        // a generic wording is used.
        read.detail = errno != 0 ? std::generic_category().message(errno) : std::string("cannot open it");
        return read;
    }
    // The size is what the file holds now; a file that grows while it is read is cut at the limit
    // plus one byte, which is enough to tell that it is too long.
    std::error_code error;
    // If the size cannot be taken, the buffer starts empty and the loop below reads everything,
    // still capped at maxBytes.
    const std::uintmax_t length = fs::file_size(path, error);
    if (!error && length > maxBytes) {
        read.outcome = FileRead::Outcome::tooLarge;
        read.size = length;
        return read;
    }
    std::string& bytes = read.bytes;
    bytes.assign(static_cast<std::size_t>(error ? 0 : length), '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A short first read means the file shrank or a read failed; the loop is skipped and ferror
    // below tells which.
    const bool shrank = got < bytes.size();
    bytes.resize(got);
    // Whatever came after the size was taken (a file still being written) is read up to the limit.
    char block[65536];
    for (std::size_t more = 0; !shrank && (more = std::fread(block, 1, sizeof block, file.get())) > 0;) {
        // Example: maxBytes 100, the first read gets 100 bytes, then a block of 40 arrives; 140 >
        // 100, so the result is tooLarge with size unset.
        if (bytes.size() + more > maxBytes) {
            read.outcome = FileRead::Outcome::tooLarge;
            bytes.clear();
            return read;
        }
        bytes.append(block, more);
    }
    if (std::ferror(file.get()) != 0) {
        read.outcome = FileRead::Outcome::cutShort;
        bytes.clear();
        return read;
    }
    read.outcome = FileRead::Outcome::read;
    return read;
}

std::string readProblem(const FileRead& read, std::uintmax_t maxBytes) {
    switch (read.outcome) {
        case FileRead::Outcome::read: return {};
        case FileRead::Outcome::notAFile: return notAFileReason(read.look);
        case FileRead::Outcome::cannotOpen: return read.detail;
        case FileRead::Outcome::tooLarge:
            // size is set only when file_size saw the excess before reading; a file that grew past
            // the limit during the read gets the wording without a count.
            return read.size ? "it is " + std::to_string(*read.size) + " bytes, more than the " +
                                   std::to_string(maxBytes) + " allowed"
                             : "it is more than the " + std::to_string(maxBytes) + " bytes allowed";
        case FileRead::Outcome::cutShort: return "it could not be read to its end";
    }
    return {};
}

bool readFileBytes(const fs::path& path, std::uintmax_t maxBytes, std::string& bytes,
                   std::string& problem) {
    FileRead read = readRegularFile(path, maxBytes);
    if (!read.ok()) {
        problem = readProblem(read, maxBytes);
        return false;
    }
    // bytes is replaced only on success; on failure the caller's string stays as it was.
    bytes = std::move(read.bytes);
    return true;
}

}  // namespace vestaro::common
