#include "rules/row_reader.h"

namespace vestaro {

bool readLine(std::istream& in, std::string& line, std::size_t maxBytes, bool& tooLong) {
    line.clear();
    tooLong = false;
    const std::istream::sentry sentry(in, true);
    if (!sentry) return false;
    using Traits = std::istream::traits_type;
    std::streambuf& buffer = *in.rdbuf();
    const auto keep = [&](char c) {
        if (line.size() < maxBytes)
            line.push_back(c);
        else
            tooLong = true;
    };
    // A CR is held back until the next byte shows whether it ends the line, so that the limit
    // counts the same line alike whether it ends in LF or in CR LF.
    bool heldCr = false;
    try {
        for (;;) {
            const Traits::int_type c = buffer.sbumpc();
            if (Traits::eq_int_type(c, Traits::eof())) {
                if (heldCr) keep('\r');
                // The line is cut short by the end of the file.
                in.setstate(line.empty() && !tooLong ? std::ios::eofbit | std::ios::failbit
                                                     : std::ios::eofbit);
                return false;
            }
            if (c == '\n') return true;
            if (heldCr) keep('\r');
            heldCr = c == '\r';
            if (!heldCr) keep(Traits::to_char_type(c));
        }
    } catch (...) {
        if (heldCr) keep('\r');
        // As the stream's own reads do: a failed read marks it bad, and throws when it is asked to.
        in.setstate(std::ios::badbit);
        return false;
    }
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
