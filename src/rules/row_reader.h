// Cuts the rule file into rows of comma-separated fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vestaro {

// Reads up to the next LF, which is consumed and not kept; a CR right before that LF is dropped, a
// CR anywhere else stays. Returns true (good) only when the line ended with an LF: a line cut short
// by the end of the file or by a failed read gives false.
bool readLine(std::istream& in, std::string& line);

// Cuts a line at every comma. Nothing is trimmed and quotes do not protect commas; a comma at the
// very end opens no further field, and an empty line has no fields. Keeps the first `keep` fields
// and returns how many the line has.
std::size_t cutFields(std::string_view line, std::vector<std::string_view>& fields,
                      std::size_t keep = SIZE_MAX);

// One line of the rule file and its fields, which point into the line.
struct Row {
    std::string line;
    std::vector<std::string_view> fields;  // the first fields, as many as were kept
    std::size_t fieldCount = 0;            // all fields of the line
};

// Reads the next line and cuts it, keeping its first `keep` fields. Returns what readLine does.
bool readRow(std::istream& in, Row& row, std::size_t keep = SIZE_MAX);

}  // namespace vestaro
