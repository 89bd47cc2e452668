#include "rules/row_reader.h"

#include <bit>

#include "rules/byte_scan.h"

namespace vestaro {

std::size_t cutFields(std::string_view line, std::vector<std::string_view>& fields,
                      std::size_t keep) {
    fields.clear();
    std::size_t count = 0;
    std::size_t start = 0;
    // 64 bytes at a time: one mask of the commas, walked bit by bit while fields are kept, and only
    // counted once enough are.
    for (std::size_t segment = 0; segment < line.size(); segment += 64) {
        std::uint64_t commas = byteMask(line.substr(segment, 64), ',');
        for (; commas != 0 && count < keep; commas &= commas - 1) {
            const std::size_t comma = segment + static_cast<std::size_t>(std::countr_zero(commas));
            fields.push_back(line.substr(start, comma - start));
            ++count;
            start = comma + 1;
        }
        if (commas != 0) {
            count += static_cast<std::size_t>(std::popcount(commas));
            start = segment + static_cast<std::size_t>(63 - std::countl_zero(commas)) + 1;
        }
    }
    // The last piece counts only when it holds something: a trailing comma opens no field.
    if (start < line.size()) {
        if (count < keep) fields.push_back(line.substr(start));
        ++count;
    }
    return count;
}

bool readRow(LineReader& file, Row& row, std::size_t keep) {
    const bool good = file.readLine(row.line);
    row.fieldCount = cutFields(row.line, row.fields, keep);
    return good;
}

}  // namespace vestaro
