#include "core/file_shape.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rules/row_reader.h"

namespace vestaro::tool {
namespace {

// Rows looked at after the header; enough to see what a spreadsheet did to all of them.
constexpr std::size_t sampledRows = 200;
constexpr std::size_t ruleFields = 8;

bool isUtf16(std::string_view start, ShapeFinding& found) {
    if (start.size() >= 2) {
        const auto first = static_cast<unsigned char>(start[0]);
        const auto second = static_cast<unsigned char>(start[1]);
        if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
            found.bigEndian = first == 0xFE;
            found.byteOrderMark = true;
            return true;
        }
    }
    // Without a mark: text in a single-byte script has a zero byte in every other place.
    std::size_t zerosAtEven = 0;
    std::size_t zerosAtOdd = 0;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (start[i] == '\0') ++(i % 2 == 0 ? zerosAtEven : zerosAtOdd);
    const std::size_t pairs = start.size() / 2;
    if (pairs < 2) return false;
    if (zerosAtEven * 3 >= pairs && zerosAtOdd * 10 < zerosAtEven) {
        found.bigEndian = true;
        return true;
    }
    return zerosAtOdd * 3 >= pairs && zerosAtEven * 10 < zerosAtOdd;
}

// The signatures a spreadsheet's own formats start with: .xlsx and .ods are zip archives, .xls
// an OLE compound file. No rule file's text starts so.
bool isWorkbook(std::string_view start, ShapeFinding& found) {
    constexpr std::string_view zip = "PK\x03\x04";
    constexpr std::string_view ole = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    found.zipWorkbook = start.starts_with(zip);
    return found.zipWorkbook || start.starts_with(ole);
}

bool hasCrOnlyLineEnds(std::string_view start) {
    std::size_t lineFeeds = 0;
    std::size_t loneReturns = 0;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (start[i] == '\n') ++lineFeeds;
        else if (start[i] == '\r' && i + 1 < start.size() && start[i + 1] != '\n') ++loneReturns;
    }
    return loneReturns > lineFeeds;
}

bool looksTabSeparated(std::string_view line) {
    const auto tabs = std::count(line.begin(), line.end(), '\t');
    const auto commas = std::count(line.begin(), line.end(), ',');
    return tabs >= 3 && commas + 1 < static_cast<long>(ruleFields);
}

bool looksSemicolonSeparated(std::string_view line) {
    const auto semicolons = std::count(line.begin(), line.end(), ';');
    const auto commas = std::count(line.begin(), line.end(), ',');
    return semicolons >= 3 && commas + 1 < static_cast<long>(ruleFields) &&
           commas < semicolons;
}

bool isQuoted(std::string_view field) {
    return field.size() >= 2 && field.front() == '"' && field.back() == '"';
}

// A number as a spreadsheet writes it unquoted beside quoted text: an integer or an id list.
bool isBareNumber(std::string_view field) {
    if (!field.empty() && field.front() == '-') field.remove_prefix(1);
    return !field.empty() && field.front() != ';' &&
           std::all_of(field.begin(), field.end(), [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

// Every cell quoted, or every text cell with the numbers bare ("Quote all text cells").
bool looksEveryCellQuoted(std::string_view line) {
    std::vector<std::string_view> fields;
    cutFields(line, fields, 64);
    if (fields.size() <= 2 || !isQuoted(fields[2])) return false;
    std::size_t filled = 0;
    std::size_t quoted = 0;
    for (const std::string_view field : fields) {
        if (field.empty()) continue;
        ++filled;
        quoted += field.front() == '"' || field.back() == '"' || isBareNumber(field);
    }
    return quoted * 4 >= filled * 3;
}

// The lines of the sample: its rows after the header, or the header when there are none.
std::vector<std::string_view> sampleLines(std::string_view start) {
    std::vector<std::string_view> lines;
    std::string_view header;
    bool first = true;
    while (!start.empty() && lines.size() < sampledRows) {
        const std::size_t end = start.find('\n');
        std::string_view line = start.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) header = line;
        else if (!line.empty()) lines.push_back(line);
        first = false;
        if (end == std::string_view::npos) break;
        start.remove_prefix(end + 1);
    }
    if (lines.empty() && !header.empty()) lines.push_back(header);
    return lines;
}

template <typename Predicate>
bool mostLines(const std::vector<std::string_view>& lines, Predicate looks) {
    const auto count = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), looks));
    return count > 0 && count * 2 >= lines.size();
}

}  // namespace

ShapeFinding recogniseShape(std::string_view start) {
    ShapeFinding found;
    if (isWorkbook(start, found)) {
        found.shape = FileShape::workbook;
        return found;
    }
    if (isUtf16(start, found)) {
        found.shape = FileShape::utf16;
        return found;
    }
    if (hasCrOnlyLineEnds(start)) {
        found.shape = FileShape::crOnlyLineEnds;
        return found;
    }
    const std::vector<std::string_view> lines = sampleLines(start);
    if (mostLines(lines, looksTabSeparated)) found.shape = FileShape::tabSeparated;
    else if (mostLines(lines, looksSemicolonSeparated)) found.shape = FileShape::semicolonSeparated;
    else if (mostLines(lines, looksEveryCellQuoted)) found.shape = FileShape::everyCellQuoted;
    return found;
}

const FindingKind* shapeKind(FileShape shape) {
    switch (shape) {
        case FileShape::utf16: return &codes::utf16;
        case FileShape::crOnlyLineEnds: return &codes::crOnlyLineEnds;
        case FileShape::tabSeparated: return &codes::tabSeparated;
        case FileShape::semicolonSeparated: return &codes::semicolonSeparated;
        case FileShape::everyCellQuoted: return &codes::everyCellQuoted;
        case FileShape::workbook: return &codes::workbook;
        case FileShape::plain: break;
    }
    return nullptr;
}

}  // namespace vestaro::tool
