// What `vestaro doctor` needs to know of a Windows program or DLL, read from its PE headers on any
// platform: the processor it is built for, whether it is a DLL, and the names it exports. Every
// offset and size is checked against the file before it is used; a file that cannot be read so is
// refused with the cause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vestaro::tool {

enum class PeMachine { x86, x64, other };

struct PeFacts {
    PeMachine machine = PeMachine::other;
    std::uint16_t machineCode = 0;  // the header's own value, for machines other than x86 and x64
    bool dll = false;
    std::vector<std::string> exportNames;  // in the file's order

    bool exports(std::string_view name) const;
};

// Either facts or the cause, worded to follow "cannot be read as a Windows program: ".
struct PeRead {
    std::optional<PeFacts> facts;
    std::string problem;
};

// A PE file holds at most 96 sections and 65,535 exported names; a name this long is no name a
// loader looks up.
inline constexpr std::uint32_t maxPeSections = 96;
inline constexpr std::uint32_t maxPeExportNames = 65535;
inline constexpr std::size_t maxPeExportNameBytes = 256;

// Reads `length` bytes at `offset` into `out`; false when they are not all there.
using PeByteReader = std::function<bool(std::uint64_t offset, std::size_t length, std::uint8_t* out)>;

// The PE headers and export names of a file of `fileSize` bytes, read through `read`. Reads the
// headers (at most 64 + 24 + 65,535 + 96 x 40 bytes), the export directory and its table of names
// (at most 256 KiB), and at most 256 bytes a name: under 17 MiB in all, whatever the file's size.
PeRead readPe(std::uint64_t fileSize, const PeByteReader& read);
PeRead readPe(std::span<const std::uint8_t> bytes);
// A file on disk; a file that cannot be opened is refused with the system's words.
PeRead readPeFile(const std::filesystem::path& file);

// "32-bit (x86)", "64-bit (x64)", or the machine code for others.
std::string machineText(const PeFacts& facts);

}  // namespace vestaro::tool
