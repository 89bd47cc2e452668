// One thing `vestaro check` tells the game maker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vestaro::tool {

enum class Severity { info, warning, error };

// "error", "warning" or "info", as every view words it.
const char* severityText(Severity severity);

// Where a finding sits in the row as a spreadsheet shows it.
struct SpreadsheetPlace {
    std::size_t column = 0;  // 0-based field index: 0 is spreadsheet column A
    std::string header;      // the header line's title of that column, printable; may be empty
    std::string row;         // the row, printable, perhaps shortened around the field
    std::size_t markerStart = 0;  // where the field starts within `row`, in characters
    std::size_t markerWidth = 1;  // how many characters the marker covers (at least 1)
};

// What a finding is about, so that a view can tell whom it concerns (the preview lists each party
// member's own) without reading its text.
struct FindingSubjects {
    std::optional<std::int64_t> ruleLine = std::nullopt;  // a line of the rule file
    std::optional<std::int32_t> hero = std::nullopt;      // a hero id
    std::vector<std::int32_t> battlerSets = {};
    std::vector<std::string> sheets = {};  // sheet names, as game.json gives them
};

struct Finding {
    std::string code;  // stable: a row of the finding table (finding_codes.h)
    Severity severity = Severity::warning;
    std::string file;                   // as the game maker knows it, e.g. OndrelPlugins\Vestaro.csv
    std::optional<std::int64_t> line;   // 1-based; none when the finding is about a whole file
    std::optional<std::int64_t> column; // 1-based byte column within the line, as editors count
    std::string message;                // what is wrong
    std::string hint;                   // what to do
    std::optional<SpreadsheetPlace> place = std::nullopt;
    // A finding that stands for further rows like it: how many more there were.
    std::int64_t moreRows = 0;
    FindingSubjects subjects = {};
};

}  // namespace vestaro::tool
