#include "printable_text.h"

#include <cstdint>

namespace vestaro::common {
namespace {

// The invisible characters that reorder the text around them: the embeddings and overrides U+202A
// to U+202E, the isolates U+2066 to U+2069, and the marks U+200E, U+200F and U+061C (which can move
// the punctuation beside them). Shown raw, "\u202Egnp.exe" reads as "exe.png".
bool reordersText(std::uint32_t codePoint) {
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// The length of the valid UTF-8 sequence at `at`, or 0 when the bytes there are not one.
std::size_t sequenceLength(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;          // no overlong forms
        if (lead == 0xED) high = 0x9F;         // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;         // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    std::uint32_t codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) codePoint = codePoint << 6 | (byte(at + i) & 0x3Fu);
    // U+0080 to U+009F are control characters too (CSI among them).
    return codePoint < 0xA0 || reordersText(codePoint) ? 0 : length;
}

void appendEscape(std::string& out, unsigned char byte) {
    constexpr char hex[] = "0123456789ABCDEF";
    switch (byte) {
        case '\t': out += "\\t"; return;
        case '\r': out += "\\r"; return;
        case '\n': out += "\\n"; return;
        case '\0': out += "\\0"; return;
        default:
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
    }
}

}  // namespace

std::size_t keptCharacterLength(std::string_view bytes, std::size_t at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte >= 0x20 && byte < 0x7F) return 1;
    return byte >= 0x80 ? sequenceLength(bytes, at) : 0;
}

std::string printable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        if (const std::size_t length = keptCharacterLength(bytes, at)) {
            out.append(bytes.substr(at, length));
            at += length;
        } else {
            appendEscape(out, static_cast<unsigned char>(bytes[at]));
            ++at;
        }
    }
    return out;
}

std::size_t characterCount(std::string_view printableText) {
    std::size_t count = 0;
    for (const char c : printableText) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string_view firstCharacters(std::string_view printableText, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < printableText.size(); ++at) {
        if ((static_cast<unsigned char>(printableText[at]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return printableText.substr(0, at);
}

}  // namespace vestaro::common
