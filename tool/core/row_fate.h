// The first step of the row report: what became of one row of the rule file and what in it is
// legal but almost always a mistake, as plain facts. No words: row_wording.h words a fate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/file_shape.h"
#include "core/finding_codes.h"
#include "core/game_facts.h"
#include "core/rule_violation.h"
#include "rules/equip_slot.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {

// How a number reads when it is not plain digits.
enum class NumberFlaw { empty, noDigits, outOfRange, textAfterDigits };

// Each finding a row can give besides its fate, with the field it points at.
struct NumberNotPlain {  // codes::numberNotPlain
    std::size_t column;
    NumberFlaw flaw;
    std::int32_t value;  // what it reads as
};
struct IdQuoteOpen {  // codes::unclosedQuote: what the list then reads follows from it, so it is told alone
    std::size_t column;
};
struct IdListEmpty {  // codes::emptyIdList
    std::size_t column;
};
struct IdPieceEmpty {  // codes::emptyIdPiece
    std::size_t column;
};
struct IdsNotPlain {  // codes::idNotPlain: the first malformed piece, and how many there are
    std::size_t column;
    std::string_view piece;  // into the row: valid while the row is
    NumberFlaw flaw;
    std::int32_t value;
    std::size_t count;
};
struct ItemsNotForSlot {  // codes::itemNotForSlot: the first item worn in another slot, and how many are
    std::int32_t item;
    EquipSlot itemSlot;
    EquipSlot ruleSlot;
    std::int64_t count;
};
struct ItemsUnknown {  // codes::unknownItem: the first item game.json does not list, and how many
    std::int32_t item;
    std::int64_t count;
};
struct NeverPaints {  // codes::ruleNeverPaints
    std::size_t heroBattlerSets;  // how many the rule names
};
// A comma inside double quotes, which the plug-in cuts at all the same: fields `opened` to
// `closed` were one spreadsheet cell. In a text column it shifts the columns after it (codes::quotedCommaInText);
// between ids it separates fields, not ids (codes::quotedCommaInIds).
struct QuotedComma {
    std::size_t opened;
    std::size_t closed;
    bool inText;
};

using RowProblem = std::variant<NumberNotPlain, IdQuoteOpen, IdListEmpty, IdPieceEmpty, IdsNotPlain,
                                ItemsNotForSlot, ItemsUnknown, NeverPaints>;

// The finding table's row of a problem.
const FindingKind& kindOf(const RowProblem& problem);

// Why the plug-in dropped a row that nothing before explains.
struct RowDrop {
    RuleViolation violation;
    bool cellsAllEmpty = false;   // too few fields: every cell the row has is empty
    EquipSlot lookalike = noSlot; // unknown slot: the keyword it differs from only in case or blanks
};

struct RowFate {
    RowOutcome outcome = RowOutcome::stored;
    // What explains an outcome other than "stored"; null for a stored row.
    const FindingKind* cause = nullptr;
    // Whether the cause is told for this row; not when the file's shape explains it, told once.
    bool causeTold = false;
    std::optional<RowDrop> drop;         // for a row dropped by one of the loader's checks
    // A row with a quoted comma is told by the comma alone: it explains what the fields read.
    std::optional<QuotedComma> quotedComma;
    std::vector<RowProblem> problems;    // told in this order, before the cause
    bool paintReadFromText = false;      // the battler set to paint was not plain digits
    std::int64_t sameAsLine = 0;         // for a duplicate: the row that stored the rule first
    bool splitMayBeNotes = false;        // split lists: its last cells may as well be notes
};

// The fate of a row as the loader reported it, in a file of this shape; `facts` (may be null)
// tells which items and hero battler sets game.json knows. `sameAsLine` is left for the caller,
// who knows the earlier rows.
RowFate classifyRow(const RowEvent& event, FileShape shape, TableCounts counts,
                    const GameFacts* facts);

// The keyword a text was probably meant to be: one that differs only in letter case or by white
// space around it. Empty when there is none.
std::string suggestSlotKeyword(std::string_view text);

// Whether a field is one the plug-in does not read (a name or a note).
bool isTextColumn(std::size_t column);

}  // namespace vestaro::tool
