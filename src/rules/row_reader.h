// Cuts the rule file into rows of comma-separated fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rules/line_reader.h"

namespace vestaro {

// Cuts a line at every comma. Nothing is trimmed and quotes do not protect commas; a comma at the
// very end opens no further field, and an empty line has no fields. Keeps the first `keep` fields
// and returns how many the line has.
std::size_t cutFields(std::string_view line, std::vector<std::string_view>& fields,
                      std::size_t keep = SIZE_MAX);

// One line of the rule file and its fields; both point into the reader's buffer and stay valid
// until the next read.
struct Row {
    std::string_view line;
    std::vector<std::string_view> fields;  // the first fields, as many as were kept
    std::size_t fieldCount = 0;            // all fields of the line
};

// Reads the next line and cuts it, keeping its first `keep` fields. Returns the state the line
// reader gives: true only when the line ended with an LF.
bool readRow(LineReader& file, Row& row, std::size_t keep = SIZE_MAX);

}  // namespace vestaro
