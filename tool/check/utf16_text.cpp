#include "check/utf16_text.h"

namespace vestaro::tool {
namespace {

// Writes one code point as UTF-8 in 1 to 4 bytes by size: below 0x80 one byte, below 0x800 two,
// below 0x10000 three, else four, each continuation byte carrying 6 bits under 0x80.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Turns UTF-16 bytes into UTF-8, reading one 16-bit unit at a time, joining surrogate pairs and
// passing each code point to appendUtf8.
std::string utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    // Joins bytes i and i+1 into one unit in the chosen order: for bytes 0x41 0x00, little-endian
    // gives 0x0041 and big-endian gives 0x4100.
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    constexpr char32_t replacement = 0xFFFD;
    std::string out;
    out.reserve(bytes.size() / 2);
    std::size_t i = 0;
    // A byte order mark is skipped only as the very first unit, and only if it reads as 0xFEFF in
    // the chosen byte order.
    if (bytes.size() >= 2 && unit(0) == 0xFEFF) i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t c = unit(i);
        // A high surrogate followed by a low one is one code point: D83D then DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and the extra step of 2 skips the low unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            appendUtf8(out, c >= 0xD800 && c < 0xE000 ? replacement : c);
        }
    }
    // The loop stops with one byte left when the length is odd, and that byte becomes one U+FFFD.
    if (i < bytes.size()) appendUtf8(out, replacement);
    return out;
}

}  // namespace vestaro::tool
