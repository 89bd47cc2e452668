/*
 * Builds, in memory, the bytes of a minimal Portable Executable file with one section named
 * ".edata" that holds an export directory. The headers fill zero bytes up to peSectionFileOffset:
 * the "MZ" start with its pointer to the PE header, the file header, and an optional header in
 * which only the magic, the directory count and the export directory entry are set. The section
 * follows, padded to 512 bytes, and every named export points at the section's start.
 */
#include "pe_builder.h"

namespace vestaro::fake {
namespace {

// Little-endian; bits above 16 are masked off, which put32 relies on for its high half.
void put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

}  // namespace

std::string buildPe(const PeSpec& spec) {
    const std::size_t optionalSize = spec.is64 ? 240 : 224;  // with 16 data directories
    // 24 bytes: the 4-byte "PE" signature and the 20-byte file header.
    const std::size_t optionalAt = pePeHeaderOffset + 24;
    const std::size_t sectionTableAt = optionalAt + optionalSize;

    // The section's contents: the export directory, the address, name and ordinal tables, names.
    const std::uint32_t count = static_cast<std::uint32_t>(spec.exports.size());
    // A 40-byte export directory, then per export a 4-byte address, a 4-byte name address and a
    // 2-byte ordinal; the names are appended after these.
    std::string section(40 + count * (4 + 4 + 2), '\0');
    const std::uint32_t functionsRva = peSectionAddress + 40;
    const std::uint32_t namesRva = functionsRva + 4 * count;
    const std::uint32_t ordinalsRva = namesRva + 4 * count;
    put32(section, 12, 0);  // the DLL's own name: none
    put32(section, 16, 1);  // ordinal base
    put32(section, 20, count);
    put32(section, 24, count);
    put32(section, 28, functionsRva);
    put32(section, 32, namesRva);
    put32(section, 36, ordinalsRva);
    for (std::uint32_t i = 0; i < count; ++i) {
        put32(section, 40 + 4 * i, peSectionAddress);  // every export at the section's start
        put32(section, namesRva - peSectionAddress + 4 * i,
              peSectionAddress + static_cast<std::uint32_t>(section.size()));
        // Holds the index into the address table, which is not offset by the ordinal base of 1.
        put16(section, ordinalsRva - peSectionAddress + 2 * i, i);
        section += spec.exports[i];
        section += '\0';
    }
    // Rounds up to a multiple of 512: 68 becomes 512 and 513 becomes 1024.
    section.resize((section.size() + 0x1FF) & ~std::size_t{0x1FF}, '\0');

    std::string bytes(peSectionFileOffset, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The standard place, 0x3C, for the PE header's file offset.
    put32(bytes, 0x3C, pePeHeaderOffset);
    bytes.replace(pePeHeaderOffset, 4, std::string("PE\0\0", 4));
    put16(bytes, pePeHeaderOffset + 4, spec.is64 ? 0x8664 : 0x14C);
    put16(bytes, pePeHeaderOffset + 6, 1);  // one section
    put16(bytes, pePeHeaderOffset + 20, static_cast<std::uint32_t>(optionalSize));
    // 0x2000 is the standard's DLL flag; the other bits depend only on is64.
    put16(bytes, pePeHeaderOffset + 22, 0x0002 | (spec.is64 ? 0x0020 : 0x0100) | (spec.dll ? 0x2000 : 0));

    put16(bytes, optionalAt, spec.is64 ? 0x20B : 0x10B);
    // The directory count sits at 92 in a 32-bit optional header and at 108 in a 64-bit one; the
    // export directory's entry follows it directly.
    const std::size_t directoryCountAt = optionalAt + (spec.is64 ? 108 : 92);
    put32(bytes, directoryCountAt, 16);
    // With no exports the entry stays zero, though the section is still written.
    if (count > 0) {
        put32(bytes, directoryCountAt + 4, peSectionAddress);
        put32(bytes, directoryCountAt + 8, 40);
    }

    // Six name bytes in the 8-byte field; the rest stay zero.
    bytes.replace(sectionTableAt, 6, ".edata");
    put32(bytes, sectionTableAt + 8, static_cast<std::uint32_t>(section.size()));   // size in memory
    put32(bytes, sectionTableAt + 12, peSectionAddress);
    put32(bytes, sectionTableAt + 16, static_cast<std::uint32_t>(section.size()));  // size in the file
    put32(bytes, sectionTableAt + 20, peSectionFileOffset);
    return bytes + section;
}

}  // namespace vestaro::fake
