// How the row report quotes what it read: texts from the rule file, shortened and made printable,
// and the row with a marker under the field a finding points at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/finding.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {

std::string_view trimmed(std::string_view text);

// The text in double quotes, printable, its own quotes escaped; a long text by its start and size.
std::string inQuotes(std::string_view text);

// A spreadsheet's name for a column: A for field 0, Z for 25, AA for 26.
std::string spreadsheetColumnName(std::size_t field);

// The byte offset at which a field starts within its line.
std::size_t offsetOf(const RowEvent& event, std::size_t field);

// The text of fields `first` to `last` of the row, the commas between them included.
std::string_view fieldsText(const RowEvent& event, std::size_t first, std::size_t last);

struct RowPlace {
    std::optional<std::int64_t> column;  // 1-based byte column of the field; none for the whole row
    SpreadsheetPlace place;
};

// The row quoted around fields `field` to `lastField` (or `field` alone), with the header's title
// of `field`; the whole row's start when there is no field.
RowPlace rowPlace(const RowEvent& event, std::optional<std::size_t> field, std::size_t lastField,
                  const std::vector<std::string>& headerNames);

}  // namespace vestaro::tool
