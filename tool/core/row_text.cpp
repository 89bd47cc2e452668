#include "core/row_text.h"

#include <algorithm>

#include "printable_text.h"

namespace vestaro::tool {
namespace {

using common::characterCount;
using common::printable;

// Texts longer than this are quoted by their start and their length, so that a field of a huge
// line does not become a huge message.
constexpr std::size_t quotedTextLimit = 80;
// How much of a row is quoted around the field a finding points at, in bytes each side.
constexpr std::size_t rowContext = 40;
constexpr std::size_t rowQuoteLimit = 120;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Backs off to the start of a UTF-8 character, so that a quoted piece of a row does not begin in
// the middle of one.
std::size_t characterStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string inQuotes(std::string_view text) {
    const std::size_t size = text.size();
    if (size > quotedTextLimit) text = text.substr(0, quotedTextLimit - 20);
    std::string out = "\"";
    for (const char c : printable(text)) {
        if (c == '"') out += "\\\"";
        else out += c;
    }
    if (size > text.size()) return out + "...\" (" + std::to_string(size) + " bytes)";
    return out + '"';
}

std::string spreadsheetColumnName(std::size_t field) {
    std::string name;
    for (std::size_t n = field + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::size_t offsetOf(const RowEvent& event, std::size_t field) {
    return static_cast<std::size_t>(event.fields[field].data() - event.text.data());
}

std::string_view fieldsText(const RowEvent& event, std::size_t first, std::size_t last) {
    const std::size_t start = offsetOf(event, first);
    return event.text.substr(start, offsetOf(event, last) + event.fields[last].size() - start);
}

RowPlace rowPlace(const RowEvent& event, std::optional<std::size_t> field, std::size_t lastField,
                  const std::vector<std::string>& headerNames) {
    RowPlace out;
    const std::string_view text = event.text;
    std::size_t fieldStart = 0;
    std::size_t fieldSize = 0;
    if (field && *field < event.fields.size()) {
        fieldStart = offsetOf(event, *field);
        const std::size_t last = std::clamp(lastField, *field, event.fields.size() - 1);
        fieldSize = offsetOf(event, last) + event.fields[last].size() - fieldStart;
        out.column = static_cast<std::int64_t>(fieldStart) + 1;
    }
    const std::size_t from = characterStart(text, fieldStart > rowContext ? fieldStart - rowContext : 0);
    const std::size_t to = characterStart(
        text, std::min({text.size(), fieldStart + fieldSize + rowContext, from + rowQuoteLimit}));
    SpreadsheetPlace& place = out.place;
    const std::string before = (from > 0 ? "..." : "") + printable(text.substr(from, fieldStart - from));
    place.row = before + printable(text.substr(fieldStart, to > fieldStart ? to - fieldStart : 0)) +
                (to < text.size() ? "..." : "");
    if (out.column) {
        place.column = *field;
        if (*field < headerNames.size()) place.header = headerNames[*field];
        place.markerStart = characterCount(before);
        const std::size_t shown = std::min(fieldSize, to > fieldStart ? to - fieldStart : 0);
        place.markerWidth = std::max<std::size_t>(1, characterCount(printable(text.substr(fieldStart, shown))));
    }
    return out;
}

}  // namespace vestaro::tool
