#include "rules/row_reader.h"

namespace vestaro {

bool readLine(std::istream& in, std::string& line) {
    line.clear();
    // The stream stops right after the LF without looking further, so it is still good only when
    // the line ended with one.
    if (!std::getline(in, line) || !in.good()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::size_t cutFields(std::string_view line, std::vector<std::string_view>& fields,
                      std::size_t keep) {
    fields.clear();
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t comma = line.find(','); comma != std::string_view::npos;
         comma = line.find(',', start)) {
        if (count < keep) fields.push_back(line.substr(start, comma - start));
        ++count;
        start = comma + 1;
    }
    // The last piece counts only when it holds something: a trailing comma opens no field.
    if (start < line.size()) {
        if (count < keep) fields.push_back(line.substr(start));
        ++count;
    }
    return count;
}

bool readRow(std::istream& in, Row& row, std::size_t keep) {
    const bool good = readLine(in, row.line);
    row.fieldCount = cutFields(row.line, row.fields, keep);
    return good;
}

}  // namespace vestaro
