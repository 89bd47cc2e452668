// `vestaro check --fix`: the rule file a spreadsheet spoiled mechanically, written the way the
// plug-in reads it. Only what has one certain reading is repaired: the encoding, the line ends, the
// field separator, quotes around cells, and id lists split into cells where the header shows how.
// A row whose meaning is not certain is left as it was and named.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_shape.h"
#include "core/finding_codes.h"

namespace vestaro::tool {

struct RowChange {
    std::int64_t line = 0;  // 1-based, the header is line 1
    std::string before;     // the line as the spreadsheet wrote it, decoded
    std::string after;
};

struct UncertainRow {
    std::int64_t line = 0;
    std::string text;  // the line, left as it was (decoded)
    std::string why;
};

struct Repair {
    // What was repaired, each the row of the finding it undoes (one whose `repair` tells what was
    // done); empty: nothing mechanical to repair, nothing to write.
    std::vector<const FindingKind*> causes;
    std::string text;                 // the repaired file
    std::vector<RowChange> changes;   // the lines whose text changed, in order
    std::vector<UncertainRow> uncertain;
};

// Works out the repair of a rule file whose whole content is `bytes` and whose shape check
// recognised as `shape`.
Repair repairRuleFile(std::string_view bytes, const ShapeFinding& shape);

}  // namespace vestaro::tool
