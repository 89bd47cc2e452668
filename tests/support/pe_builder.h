// Small Windows programs and DLLs for the tests, as bytes: a DOS header, the PE headers (PE32 or
// PE32+), one section and, when there are exports, an export directory naming them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vestaro::fake {

struct PeSpec {
    bool is64 = false;  // x64 and PE32+, else x86 and PE32
    bool dll = false;
    std::vector<std::string> exports;
};

// Where the builder puts things, for tests that spoil them.
inline constexpr std::size_t pePeHeaderOffset = 0x40;
inline constexpr std::size_t peSectionFileOffset = 0x200;
inline constexpr std::uint32_t peSectionAddress = 0x1000;

std::string buildPe(const PeSpec& spec);

}  // namespace vestaro::fake
