/*
 * Reads three things from a PE file or byte span through one byte-reader callback: the machine,
 * the DLL flag and the exported names. readPe goes from the DOS header to the PE signature, the
 * COFF file header, the optional header's export data directory and the section table. It then
 * maps the export directory and each name from an image address to a file offset with filePlace.
 * Each declared count is capped before memory is sized by it, and a failure at any step discards
 * everything read so far.
 */
#include "doctor/pe_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "byte_order.h"

namespace vestaro::tool {
namespace {

// The parts of the format read here (the PE/COFF layout).
constexpr std::size_t dosHeaderSize = 64;
// The DOS header field at 0x3C holds the file offset of the "PE\0\0" signature.
constexpr std::size_t peOffsetField = 0x3C;
constexpr std::size_t coffHeaderSize = 24;  // "PE\0\0" and the file header
constexpr std::size_t sectionHeaderSize = 40;
constexpr std::size_t exportDirectorySize = 40;
constexpr std::uint16_t pe32Magic = 0x10B;
constexpr std::uint16_t pe32PlusMagic = 0x20B;
constexpr std::uint16_t machineX86 = 0x14C;
constexpr std::uint16_t machineX64 = 0x8664;
constexpr std::uint16_t dllFlag = 0x2000;

using common::littleEndian16;
using common::littleEndian32;

// Uppercase hexadecimal with a 0x prefix, so 0x8664 gives "0x8664"; the 16-byte buffer holds the
// longest result, "0x" and eight digits.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

PeRead refused(std::string cause) { return PeRead{std::nullopt, std::move(cause)}; }

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// The file offset of an address of the loaded image, with how many bytes from there the section
// holds in the file; none when no section holds it in the file.
struct FilePlace {
    std::uint64_t offset = 0;
    std::uint64_t available = 0;
};
// The first section whose span holds rva wins. The span is the larger of the virtual and raw
// sizes, counted in 64 bits so that start plus extent cannot wrap. Example: a section at 0x1000
// with virtual size 0x800, raw size 0x600 and raw offset 0x400 maps rva 0x1200 to offset 0x600
// with 0x400 bytes available, while rva 0x1700 lies past the raw data and gives none.
std::optional<FilePlace> filePlace(const std::vector<Section>& sections, std::uint32_t rva) {
    for (const Section& section : sections) {
        const std::uint64_t start = section.virtualAddress;
        const std::uint64_t extent = std::max(section.virtualSize, section.rawSize);
        if (rva < start || rva >= start + extent) continue;
        const std::uint64_t into = rva - start;
        if (into >= section.rawSize) return std::nullopt;  // in memory only: zeros, not in the file
        return FilePlace{std::uint64_t{section.rawOffset} + into, section.rawSize - into};
    }
    return std::nullopt;
}

}  // namespace

bool PeFacts::exports(std::string_view name) const {
    return std::find(exportNames.begin(), exportNames.end(), name) != exportNames.end();
}

PeRead readPe(std::uint64_t fileSize, const PeByteReader& readAt) {
    // Checks offset <= fileSize and then length <= fileSize - offset, so the sum is never formed
    // and cannot overflow; readAt is only called for a range wholly inside the file.
    const auto read = [&](std::uint64_t offset, std::size_t length, std::uint8_t* out) {
        return offset <= fileSize && length <= fileSize - offset && readAt(offset, length, out);
    };

    std::array<std::uint8_t, dosHeaderSize> dos{};
    if (fileSize < dosHeaderSize)
        return refused("it is " + std::to_string(fileSize) + " bytes long, shorter than the 64-byte header "
                       "every Windows program starts with");
    if (!read(0, dos.size(), dos.data())) return refused("its first 64 bytes cannot be read");
    if (dos[0] != 'M' || dos[1] != 'Z') return refused("it does not start with \"MZ\", as every Windows program and DLL does");

    const std::uint32_t peOffset = littleEndian32(&dos[peOffsetField]);
    std::array<std::uint8_t, coffHeaderSize> coff{};
    if (!read(peOffset, coff.size(), coff.data()))
        return refused("its PE header (at offset " + std::to_string(peOffset) + ") lies past the end of the file");
    if (coff[0] != 'P' || coff[1] != 'E' || coff[2] != 0 || coff[3] != 0)
        return refused("it has no PE signature at offset " + std::to_string(peOffset) +
                       ": an MS-DOS or 16-bit Windows program");

    PeFacts facts;
    // After the four signature bytes, the COFF file header gives Machine at 4, NumberOfSections at
    // 6, SizeOfOptionalHeader at 20 and Characteristics at 22.
    facts.machineCode = littleEndian16(&coff[4]);
    facts.machine = facts.machineCode == machineX86   ? PeMachine::x86
                    : facts.machineCode == machineX64 ? PeMachine::x64
                                                      : PeMachine::other;
    const std::uint32_t sectionCount = littleEndian16(&coff[6]);
    const std::uint32_t optionalSize = littleEndian16(&coff[20]);
    facts.dll = (littleEndian16(&coff[22]) & dllFlag) != 0;
    if (sectionCount > maxPeSections)
        return refused("it declares " + std::to_string(sectionCount) + " sections, more than the 96 a PE file may have");

    // The optional header: its kind, then the export directory, the first of its data directories.
    const std::uint64_t optionalOffset = std::uint64_t{peOffset} + coffHeaderSize;
    std::vector<std::uint8_t> optional(optionalSize);
    if (!read(optionalOffset, optional.size(), optional.data()))
        return refused("its optional header lies past the end of the file");
    // A zero size reads zero bytes successfully, so an empty optional header is caught here rather
    // than by the read above.
    if (optionalSize < 2) return refused("it has no optional header, which every program and DLL has");
    const std::uint16_t magic = littleEndian16(optional.data());
    if (magic != pe32Magic && magic != pe32PlusMagic)
        return refused("its optional header is of unknown kind " + hex(magic) + " (neither PE32 nor PE32+)");
    // NumberOfRvaAndSizes sits at 92 in a PE32 header and at 108 in PE32+, whose ImageBase is
    // eight bytes and which has no BaseOfData. The data directories follow it, the export
    // directory first, as an address and a size.
    const std::size_t directoryCountField = magic == pe32Magic ? 92 : 108;
    const std::size_t directoriesField = directoryCountField + 4;
    if (optionalSize < directoriesField)
        return refused("its optional header is " + std::to_string(optionalSize) +
                       " bytes, too short for a " + (magic == pe32Magic ? "PE32" : "PE32+") + " header");
    const std::uint32_t directoryCount = littleEndian32(&optional[directoryCountField]);
    std::uint32_t exportRva = 0;
    std::uint32_t exportSize = 0;
    if (directoryCount >= 1) {
        if (optionalSize < directoriesField + 8)
            return refused("its optional header ends before the export directory it declares");
        exportRva = littleEndian32(&optional[directoriesField]);
        exportSize = littleEndian32(&optional[directoriesField + 4]);
    }

    std::vector<Section> sections(sectionCount);
    std::vector<std::uint8_t> table(std::size_t{sectionCount} * sectionHeaderSize);
    // The section table starts right after the optional header's declared size, not after the
    // fields parsed from it.
    if (!read(optionalOffset + optionalSize, table.size(), table.data()))
        return refused("its section table lies past the end of the file");
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::uint8_t* entry = &table[i * sectionHeaderSize];
        // Takes VirtualAddress (12), VirtualSize (8), SizeOfRawData (16) and PointerToRawData (20)
        // of each 40-byte entry, in the order of Section's fields.
        sections[i] = Section{littleEndian32(entry + 12), littleEndian32(entry + 8), littleEndian32(entry + 16), littleEndian32(entry + 20)};
    }

    // Returns only after the section table has been read, so a file without exports still needs a
    // readable section table.
    if (exportRva == 0 || exportSize == 0) return PeRead{std::move(facts), {}};

    const std::optional<FilePlace> directoryPlace = filePlace(sections, exportRva);
    std::array<std::uint8_t, exportDirectorySize> directory{};
    // The whole 40-byte directory must lie within the file data of one section.
    if (!directoryPlace || directoryPlace->available < directory.size() ||
        !read(directoryPlace->offset, directory.size(), directory.data()))
        return refused("its export directory (at address " + hex(exportRva) + ") lies outside the file's sections");
    const std::uint32_t nameCount = littleEndian32(&directory[24]);
    const std::uint32_t namesRva = littleEndian32(&directory[32]);
    if (nameCount > maxPeExportNames)
        return refused("it declares " + std::to_string(nameCount) + " exported names, more than 65,535");
    if (nameCount == 0) return PeRead{std::move(facts), {}};

    const std::optional<FilePlace> namesPlace = filePlace(sections, namesRva);
    std::vector<std::uint8_t> nameTable(std::size_t{nameCount} * 4);
    if (!namesPlace || namesPlace->available < nameTable.size() ||
        !read(namesPlace->offset, nameTable.size(), nameTable.data()))
        return refused("its table of exported names (at address " + hex(namesRva) + ") lies outside the file's sections");

    facts.exportNames.reserve(nameCount);
    std::array<std::uint8_t, maxPeExportNameBytes> name{};
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        const std::uint32_t nameRva = littleEndian32(&nameTable[std::size_t{i} * 4]);
        const std::optional<FilePlace> place = filePlace(sections, nameRva);
        // Each name is read up to the end of its section's file data or 256 bytes, whichever is
        // less. Example: a name 10 bytes before its section's end is read as 10 bytes and must end
        // with its NUL inside them.
        const std::size_t length =
            place ? static_cast<std::size_t>(std::min<std::uint64_t>(place->available, name.size())) : 0;
        if (!place || !read(place->offset, length, name.data()))
            return refused("exported name " + std::to_string(i + 1) + " (at address " + hex(nameRva) +
                           ") lies outside the file's sections");
        const auto end = std::find(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), 0);
        // One bad name refuses the whole file, discarding the names already read.
        if (end == name.begin() + static_cast<std::ptrdiff_t>(length))
            return refused("exported name " + std::to_string(i + 1) + " does not end within " +
                           std::to_string(maxPeExportNameBytes) + " bytes");
        facts.exportNames.emplace_back(name.begin(), end);
    }
    return PeRead{std::move(facts), {}};
}

PeRead readPe(std::span<const std::uint8_t> bytes) {
    return readPe(bytes.size(), [&](std::uint64_t offset, std::size_t length, std::uint8_t* out) {
        // The bounds check inside readPe keeps offset + length within bytes, so this copy does no
        // checking of its own.
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), length, out);
        return true;
    });
}

PeRead readPeFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return refused("it is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) return refused("it cannot be opened" + (error ? " (" + error.message() + ")" : std::string()));
    return readPe(size, [&](std::uint64_t offset, std::size_t length, std::uint8_t* out) {
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(length));
        // Comparing gcount catches a file that became shorter after its size was taken; the read
        // then fails and readPe refuses the file.
        return in.gcount() == static_cast<std::streamsize>(length);
    });
}

std::string machineText(const PeFacts& facts) {
    switch (facts.machine) {
        case PeMachine::x86: return "32-bit (x86)";
        case PeMachine::x64: return "64-bit (x64)";
        case PeMachine::other: break;
    }
    return "for another processor (machine " + hex(facts.machineCode) + ")";
}

}  // namespace vestaro::tool
