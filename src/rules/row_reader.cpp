#include "rules/row_reader.h"

namespace vestaro {

bool readLine(std::istream& in, std::string& line) {
    // Binary reading with the CR LF rule applied here, so every platform reads a file the same way.
    std::getline(in, line, '\n');
    if (!in.good()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::size_t cutFields(std::string_view line, std::vector<std::string_view>& fields,
                      std::size_t keep) {
    fields.clear();
    std::size_t count = 0;
    for (;;) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            // The last piece counts only when it holds something: a trailing comma opens no field.
            if (!line.empty()) {
                if (count < keep) fields.push_back(line);
                ++count;
            }
            return count;
        }
        if (count < keep) fields.push_back(line.substr(0, comma));
        ++count;
        line.remove_prefix(comma + 1);
    }
}

bool readRow(std::istream& in, Row& row) {
    const bool good = readLine(in, row.line);
    cutFields(row.line, row.fields);
    return good;
}

}  // namespace vestaro
