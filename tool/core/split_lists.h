// Id lists a spreadsheet split into cells of their own. Opened with ';' among its separators, a
// spreadsheet reads the list 1;4 as the two cells 1 and 4; saved again, the row has one field more
// and every column after the list has moved. The header shows how many columns a row should have,
// and the cells show where the extra ones belong: the pieces of a list are plain ids, a slot is not.
// Only extra cells at the end of the row stay in doubt: numbers past the header's columns may as well
// be notes, unless the file shows elsewhere that its lists were split.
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
    uncertain,  // split, as a number where the slot is shows, but no one way to put it together;
                // or numbers past the header's columns that may be notes or the rest of a list
};

struct SplitReading {
    SplitVerdict verdict = SplitVerdict::whole;
    // Uncertain only because the last cells may be notes: `fields` is the row read as a split
    // hero list, `asNotes` as notes past the header's columns.
    bool mayBeNotes = false;
    // rejoined: the row as it was meant, each list joined with ';' and unquoted, the empty cells
    // a spreadsheet pads the row with at the end left off.
    std::vector<std::string> fields;
    std::vector<std::string> asNotes;
    std::size_t itemPieces = 1;  // the cells the item list was split into
    std::size_t heroPieces = 1;  // the cells the hero battler set list was split into
};

// Reads one row's fields (cut at commas) against the column count the header shows. `splitsShown`:
// another row of the file shows its lists were split (see showsSplitLists), so that numbers past the
// header's columns are taken for pieces of the hero list rather than for notes.
SplitReading readSplitLists(std::span<const std::string_view> fields, std::size_t meantColumns,
                            bool splitsShown);

// Whether this row shows beyond doubt that a spreadsheet split its lists: its item list was cut into
// cells, so that an id stands where the slot should be and the slot keyword further right.
bool showsSplitItemList(std::span<const std::string_view> fields, std::size_t meantColumns);

// Whether any data row of a plain rule file (its lines cut at commas) shows that; the header is the
// first line.
bool showsSplitLists(std::string_view text);

// A row of the rule file as it was meant.
struct RowAsMeant {
    SplitVerdict verdict = SplitVerdict::whole;  // whole: the row means what it reads
    bool mayBeNotes = false;  // uncertain: only because its last cells may be notes
    std::string text;  // rejoined: the row put together again, its fields separated by commas
};

// How a row the loader read was meant. Only a row of a plain file with more fields than the header
// names (all of them kept by the loader) can have been split, and not when a comma inside double
// quotes (`quotedComma`) explains its extra cells.
RowAsMeant readRowAsMeant(const RowEvent& event, const ShapeFinding& shape, bool quotedComma,
                          std::size_t meantColumns);

}  // namespace vestaro::tool
