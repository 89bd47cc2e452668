#include "rules/number_conversion.h"

#include <limits>

namespace vestaro {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NumberReading readNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    NumberReading reading;
    // The magnitude grows in 64 bits and stops growing once it is past any 32-bit value, so that
    // an endless run of digits can neither overflow nor change the saturated result.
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

}  // namespace vestaro
