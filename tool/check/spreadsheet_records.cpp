#include "check/spreadsheet_records.h"

namespace vestaro::tool {
namespace {

// A quoted cell that runs on over more line breaks is taken for a quote that never closes: no rule
// file's note runs so long, and so no line is read more than this many times over.
constexpr std::int64_t maxBreaksInCell = 8;

// The line end at `i`, if one starts there: 1 for LF, 2 for CR LF, else 0.
std::size_t lineEndAt(std::string_view text, std::size_t i) {
    if (text[i] == '\n') return 1;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return 2;
    return 0;
}

}  // namespace

bool SpreadsheetReader::next(SpreadsheetRecord& record) {
    if (rest_.empty()) return false;
    record.line = line_;
    record.lineCount = 1;
    record.unclosedQuote = false;
    record.breakInCell = false;
    record.cells.assign(1, std::string());

    bool quoted = false;
    bool cellStart = true;
    std::size_t i = 0;
    std::size_t endLength = 0;
    for (; i < rest_.size(); ++i) {
        const char c = rest_[i];
        if (quoted) {
            if (c != '"') {
                if (const std::size_t length = lineEndAt(rest_, i); length > 0) {
                    if (record.lineCount > maxBreaksInCell) break;
                    record.breakInCell = true;
                    ++record.lineCount;
                    record.cells.back() += rest_.substr(i, length);
                    i += length - 1;
                } else {
                    record.cells.back() += c;
                }
            } else if (i + 1 < rest_.size() && rest_[i + 1] == '"') {
                record.cells.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if ((endLength = lineEndAt(rest_, i)) > 0) break;
        if (c == separator_) {
            record.cells.emplace_back();
            cellStart = true;
            continue;
        }
        if (c == '"' && cellStart) quoted = true;
        else record.cells.back() += c;
        cellStart = false;
    }

    if (quoted) {
        // Never closed: a spreadsheet would take the rest of the file into the cell. The line
        // alone is what is uncertain; the next one is read afresh.
        std::size_t end = 0;
        while (end < rest_.size() && lineEndAt(rest_, end) == 0) ++end;
        i = end;
        endLength = end < rest_.size() ? lineEndAt(rest_, end) : 0;
        record.lineCount = 1;
        record.breakInCell = false;
        record.unclosedQuote = true;
        record.cells.clear();
    }
    record.text = rest_.substr(0, i);
    record.ending = rest_.substr(i, endLength);
    rest_.remove_prefix(i + endLength);
    line_ += record.lineCount;
    return true;
}

}  // namespace vestaro::tool
