// A rule file's text cut into rows and cells the way a spreadsheet reads it: at its field separator,
// with double quotes at a cell's start keeping separators and line breaks inside the cell ("" in
// them is one quote). A quote anywhere else is text. Lines end at LF or CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vestaro::tool {

struct SpreadsheetRecord {
    std::int64_t line = 0;         // 1-based number of its first line
    std::int64_t lineCount = 1;    // more than one when a quoted cell holds a line break
    std::string_view text;         // its lines as written, without the last one's line end
    std::string_view ending;       // "\n", "\r\n", or empty for a last line without one
    std::vector<std::string> cells;
    bool unclosedQuote = false;    // a quote that never closes: one line, no cells
    bool breakInCell = false;      // a quoted cell holds a line break
};

class SpreadsheetReader {
public:
    SpreadsheetReader(std::string_view text, char separator) : rest_(text), separator_(separator) {}

    // The next record; false at the end of the text.
    bool next(SpreadsheetRecord& record);

private:
    std::string_view rest_;
    char separator_;
    std::int64_t line_ = 1;
};

}  // namespace vestaro::tool
