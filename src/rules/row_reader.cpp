#include "rules/row_reader.h"

namespace vestaro {

bool readLine(std::istream& in, std::string& line, std::size_t maxBytes, bool& tooLong) {
    line.clear();
    tooLong = false;
    char block[4096];
    for (;;) {
        // Stops before an LF, with a full block, or at the end of the file; without a character
        // it sets failbit, which is not a failure when an LF comes next.
        in.get(block, sizeof block, '\n');
        const auto got = static_cast<std::size_t>(in.gcount());
        if (!tooLong && line.size() + got <= maxBytes)
            line.append(block, got);
        else
            tooLong = true;
        if (in.bad() || in.eof()) return false;
        if (in.fail()) in.clear(in.rdstate() & ~std::ios::failbit);
        const auto next = in.peek();
        if (next == std::istream::traits_type::eof()) return false;
        if (next == '\n') {
            in.ignore();
            break;
        }
    }
    // The stream is good: the line ended with an LF.
    if (!tooLong && !line.empty() && line.back() == '\r') line.pop_back();
    return in.good();
}

bool readLine(std::istream& in, std::string& line) {
    bool tooLong = false;
    return readLine(in, line, std::string::npos, tooLong);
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
    const bool good = readLine(in, row.line, maxRuleLineBytes, row.tooLong);
    if (row.tooLong) {
        row.fields.clear();
        row.fieldCount = 0;
    } else {
        row.fieldCount = cutFields(row.line, row.fields, keep);
    }
    return good;
}

}  // namespace vestaro
