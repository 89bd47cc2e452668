// Id lists a spreadsheet split into cells of their own. Opened with ';' among its separators, a
// spreadsheet reads the list 1;4 as the two cells 1 and 4; saved again, the row has one field more
// and every column after the list has moved. The header shows how many columns a row should have,
// and the cells show where the extra ones belong: the pieces of a list are plain ids, a slot is not.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_shape.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {

// The columns a rule row is meant to have: the header's named cells (the empty ones a spreadsheet
// pads it with at the end not counted), and never fewer than a rule needs.
std::size_t meantColumnCount(std::span<const std::string_view> headerFields);

enum class SplitVerdict {
    whole,      // no more cells than the header names, or extra cells that are not list pieces
    rejoined,   // one way to put the lists together again, and it gives a rule row
    uncertain,  // split, as a number where the slot is shows, but no one way to put it together
};

struct SplitReading {
    SplitVerdict verdict = SplitVerdict::whole;
    // rejoined: the row as it was meant, each list joined with ';' and unquoted, the empty cells
    // a spreadsheet pads the row with at the end left off.
    std::vector<std::string> fields;
    std::size_t itemPieces = 1;  // the cells the item list was split into
    std::size_t heroPieces = 1;  // the cells the hero battler set list was split into
};

// Reads one row's fields (cut at commas) against the column count the header shows.
SplitReading readSplitLists(std::span<const std::string_view> fields, std::size_t meantColumns);

// A row of the rule file as it was meant.
struct RowAsMeant {
    SplitVerdict verdict = SplitVerdict::whole;  // whole: the row means what it reads
    std::string text;  // rejoined: the row put together again, its fields separated by commas
};

// How a row the loader read was meant. Only a row of a plain file with more fields than the header
// names (all of them kept by the loader) can have been split, and not when a comma inside double
// quotes (`quotedComma`) explains its extra cells.
RowAsMeant readRowAsMeant(const RowEvent& event, FileShape shape, bool quotedComma, std::size_t meantColumns);

}  // namespace vestaro::tool
