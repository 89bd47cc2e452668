// The rule file's number conversion: leading white space, an optional sign, decimal digits up to
// the first other character. No digits give 0; digits beyond the signed 32-bit range saturate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vestaro {

struct NumberReading {
    std::int32_t value = 0;
    bool hasDigits = false;
    bool saturated = false;  // the digits lay outside the signed 32-bit range
    std::size_t end = 0;     // offset just past the last digit read (0 when there is none)
};

NumberReading readNumber(std::string_view text);

inline std::int32_t convertNumber(std::string_view text) { return readNumber(text).value; }

}  // namespace vestaro
