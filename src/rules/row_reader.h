// Cuts the rule file into rows of comma-separated fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vestaro {

// No rule needs a longer line: a rule listing every item of a game of ten thousand items takes
// about 60 KB. A longer line is read past to its LF without being held, so that a rule file of any
// content is read in memory bounded by this and by the rules it stores, and it gives no rule.
inline constexpr std::size_t maxRuleLineBytes = std::size_t{64} << 10;

// Reads up to the next LF, which is consumed and not kept; a CR right before that LF is dropped, a
// CR anywhere else stays. Keeps at most `maxBytes` of the line (the dropped CR does not count):
// past that the rest is read and thrown away and `tooLong` is set. Returns true (good) only when the line ended with an LF: a line
// cut short by the end of the file or by a failed read gives false.
bool readLine(std::istream& in, std::string& line, std::size_t maxBytes, bool& tooLong);
bool readLine(std::istream& in, std::string& line);  // keeps lines of any length

// Cuts a line at every comma. Nothing is trimmed and quotes do not protect commas; a comma at the
// very end opens no further field, and an empty line has no fields. Keeps the first `keep` fields
// and returns how many the line has.
std::size_t cutFields(std::string_view line, std::vector<std::string_view>& fields,
                      std::size_t keep = SIZE_MAX);

// One line of the rule file and its fields, which point into the line.
struct Row {
    std::string line;                      // at most maxRuleLineBytes of it
    bool tooLong = false;                  // the line was longer: it has no fields
    std::vector<std::string_view> fields;  // the first fields, as many as were kept
    std::size_t fieldCount = 0;            // all fields of the line
};

// Reads the next line of at most maxRuleLineBytes and cuts it, keeping its first `keep` fields; a
// longer line is not cut. Returns what readLine does.
bool readRow(std::istream& in, Row& row, std::size_t keep = SIZE_MAX);

}  // namespace vestaro
