// The rule file's number conversion: leading white space, an optional sign, decimal digits up to
// the first other character. No digits give 0; digits beyond the signed 32-bit range saturate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "rules/byte_scan.h"

namespace vestaro {

struct NumberReading {
    std::int32_t value = 0;
    bool hasDigits = false;
    bool saturated = false;      // the digits lay outside the signed 32-bit range
    std::size_t end = 0;         // offset just past the last digit read (0 when there is none)
};

namespace number_detail {

inline bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace number_detail

// Inline: the loader converts several numbers in every row, most of them a digit or two long.
inline NumberReading readNumber(std::string_view text) {
    using number_detail::isDigit;
    using number_detail::isSpace;
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    NumberReading reading;
    // Accumulate the magnitude in 64 bits and stop growing it once it is past any 32-bit value, so
    // that an endless run of digits can neither overflow nor change the saturated result.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    while (at < text.size() && isDigit(text[at])) {
        reading.hasDigits = true;
        if (magnitude <= limit) magnitude = magnitude * 10 + (text[at] - '0');
        ++at;
    }
    if (!reading.hasDigits) return reading;
    reading.end = at;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        reading.value = std::numeric_limits<std::int32_t>::max();
        reading.saturated = true;
    } else if (value < std::numeric_limits<std::int32_t>::min()) {
        reading.value = std::numeric_limits<std::int32_t>::min();
        reading.saturated = true;
    } else {
        reading.value = static_cast<std::int32_t>(value);
    }
    return reading;
}

// Bare digits, 1 to 8 of them after an optional sign, read as one word: nearly every number of a
// rule file is written so, and reading digits one by one mispredicts where each number ends.
// Empty when the text is anything else.
inline std::optional<std::int32_t> bareDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const bool negative = text[0] == '-';
    text.remove_prefix(negative || text[0] == '+' ? 1 : 0);
    if (text.empty() || text.size() > 8) return std::nullopt;
    const std::uint64_t word = wordAt(text, 0, text.size());
    const unsigned unused = 8 * static_cast<unsigned>(8 - text.size());
    // The digits in the high bytes, led by '0' bytes: 8 digits in all.
    constexpr std::uint64_t zeros = 0x3030303030303030;
    const std::uint64_t digits = unused == 0 ? word : (word << unused) | (zeros >> (64 - unused));
    // A byte is a digit when its high nibble is 3 and its low nibble is at most 9.
    const std::uint64_t notDigit = ((digits & 0xF0F0F0F0F0F0F0F0) ^ zeros) |
                                   (((digits & 0x0F0F0F0F0F0F0F0F) + 0x0606060606060606) &
                                    0xF0F0F0F0F0F0F0F0);
    if (notDigit != 0) return std::nullopt;
    // Pairs, then fours, then all eight digits, the first digit most significant.
    std::uint64_t value = digits - zeros;
    value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FF;
    value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFF;
    value = (value * 10000 + (value >> 32)) & 0xFFFFFFFF;
    const auto magnitude = static_cast<std::int32_t>(value);
    return negative ? -magnitude : magnitude;
}

inline std::int32_t convertNumber(std::string_view text) {
    if (const std::optional<std::int32_t> value = bareDigits(text)) return *value;
    return readNumber(text).value;
}

}  // namespace vestaro
