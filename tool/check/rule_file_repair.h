// `vestaro check --fix`: the rule file a spreadsheet spoiled mechanically, written the way the
// plug-in reads it. The file is read once the way the spreadsheet meant it (its encoding, line ends,
// field separator and quoting together), and a row is written anew only where the plug-in would
// read it otherwise than it was meant and its meaning is certain. Every written row is read back
// with the plug-in's own reader and must give the very rule it means; the rest is left as it was
// and named. Nothing is written unless all of that holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_shape.h"
#include "core/finding_codes.h"

namespace vestaro::tool {

// How many lines each cause, and each reason for leaving a row, shows; the others are counted.
inline constexpr std::size_t repairLinesShown = 5;

struct RowChange {
    std::int64_t line = 0;  // 1-based, the header is line 1
    std::string before;     // the line as the spreadsheet wrote it, decoded
    std::string after;
};

// The lines one cause changed: the first few, and how many in all.
struct CauseChanges {
    const FindingKind* cause = nullptr;
    std::int64_t count = 0;
    std::vector<RowChange> first;
};

enum class LeftReason {
    unclosedQuote,
    lineBreakInCell,
    commaInCell,
    splitUncertain,
    notesOrSplit,
    readsOtherwise,
    alreadyCommaRule,
    unproven,
};

// A row written as it was, and why; where it has two readings, each as the line that would say it.
struct LeftRow {
    std::int64_t line = 0;
    std::string text;  // the line as it was (decoded); its first line when a cell held a break
    std::string why;
    std::vector<std::pair<std::string, std::string>> readings;  // what the reading takes, the line
};

struct LeftRows {
    LeftReason reason{};
    std::int64_t count = 0;
    std::vector<LeftRow> first;
};

struct Repair {
    // What was repaired, each the row of the finding it undoes (one whose `repair` tells what was
    // done); empty: nothing to write.
    std::vector<const FindingKind*> causes;
    std::string text;                   // the repaired file
    std::vector<CauseChanges> changes;  // by cause, in the order of `causes`
    std::vector<LeftRows> left;         // by reason, in the order first met
    // Not empty: a repair was worked out but is not to be written, for this reason; `causes` is
    // then empty.
    std::string refused;
};

// Works out the repair of a rule file whose whole content is `bytes` and whose shape check
// recognised as `shape`.
Repair repairRuleFile(std::string_view bytes, const ShapeFinding& shape);

}  // namespace vestaro::tool
