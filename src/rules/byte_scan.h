// Finds every place of one byte value in a short text, eight bytes at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vestaro {
namespace byte_scan_detail {

inline std::uint64_t load8(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

inline std::uint64_t load4(const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
    return word;
}

}  // namespace byte_scan_detail

// Bytes at..at+length-1 of the text (length 1 to 8) as a little-endian word, zero-filled. Loads
// that overlap cover every length with at most two of them and no loop: copying a short tail into
// a word byte by byte would stall the load that follows, and a loop over the bytes mispredicts
// where it ends.
inline std::uint64_t wordAt(std::string_view text, std::size_t at, std::size_t length) {
    using byte_scan_detail::load4;
    using byte_scan_detail::load8;
    const char* first = text.data() + at;
    if (length == 8) return load8(first);
    if (text.size() >= 8) return load8(text.data() + text.size() - 8) >> (8 * (8 - length));
    if (length >= 4) return load4(first) | (load4(first + length - 4) << (8 * (length - 4)));
    const auto byte = [first](std::size_t i) {
        return std::uint64_t{static_cast<std::uint8_t>(first[i])} << (8 * i);
    };
    return byte(0) | byte(length / 2) | byte(length - 1);
}

// Bit i is set when text[i] == wanted; the text is at most 64 bytes long. Rule file fields are a
// few bytes long: a byte-by-byte scan mispredicts a branch at nearly every separator, a library
// search pays its start-up cost per field, and this pays neither. Sixteen bytes at a time where the
// processor has the vectors for it (every x86-64 one), eight at a time elsewhere.
inline std::uint64_t byteMask(std::string_view text, char wanted) {
#if defined(__SSE2__)
    if (text.size() >= 16) {
        // Sixteen bytes per compare; a short tail is read as the text's last sixteen bytes, which
        // overlap bytes already seen and set the same bits for them.
        const __m128i pattern = _mm_set1_epi8(wanted);
        const auto maskAt = [&](std::size_t at) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const int equal = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern));
            return std::uint64_t{static_cast<std::uint16_t>(equal)} << at;
        };
        std::uint64_t mask = 0;
        std::size_t at = 0;
        for (; at + 16 <= text.size(); at += 16) mask |= maskAt(at);
        if (at < text.size()) mask |= maskAt(text.size() - 16);
        return mask;
    }
#endif
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7F;
    // Gathers the high bit of each byte into the low eight bits, first byte lowest.
    constexpr std::uint64_t gather = 0x0102040810204080;
    const std::uint64_t pattern = ones * static_cast<std::uint8_t>(wanted);
    std::uint64_t mask = 0;
    for (std::size_t at = 0; at < text.size(); at += 8) {
        const std::size_t length = text.size() - at < 8 ? text.size() - at : 8;
        const std::uint64_t word = wordAt(text, at, length);
        const std::uint64_t differs = word ^ pattern;
        // The high bit of each byte that equals `wanted`, exactly (no carry crosses bytes); the
        // zero filling past the end of the text is masked off.
        std::uint64_t equal = ~(((differs & low7) + low7) | differs | low7);
        equal = ((equal >> 7) * gather) >> 56;
        mask |= (equal & ((std::uint64_t{1} << length) - 1)) << at;
    }
    return mask;
}

}  // namespace vestaro
