// The stable codes of `vestaro check`'s findings. A code names one kind of mistake for good: its
// meaning never changes, and a code that is retired is never reused. docs/check-findings.md gives
// each an example and the fix.
#pragma once

#include <span>
#include <string_view>

#include "core/finding.h"

namespace vestaro::tool {

struct FindingKind {
    std::string_view code;
    Severity severity;
    std::string_view title;  // what the rows of a folded run share, e.g. "the slot is not a keyword"
};

namespace codes {
// What the whole rule file is: each is the root cause of every row finding it would explain.
inline constexpr std::string_view utf16 = "V001";
inline constexpr std::string_view crOnlyLineEnds = "V002";
inline constexpr std::string_view tabSeparated = "V003";
inline constexpr std::string_view semicolonSeparated = "V004";
inline constexpr std::string_view everyCellQuoted = "V005";
inline constexpr std::string_view quotedCommaInText = "V006";
// The rule file as a whole.
inline constexpr std::string_view noRuleFile = "V010";
inline constexpr std::string_view ruleFileIsFolder = "V011";
inline constexpr std::string_view emptyRuleFile = "V012";
inline constexpr std::string_view onlyHeaderWithoutBreak = "V013";
inline constexpr std::string_view headerIsRule = "V014";
inline constexpr std::string_view lastLineWithoutBreak = "V015";
inline constexpr std::string_view ruleFileNotAFile = "V016";
inline constexpr std::string_view ruleFileTooLarge = "V017";
// One row.
inline constexpr std::string_view tooFewFields = "V101";
inline constexpr std::string_view unknownSlot = "V102";
inline constexpr std::string_view paintOutOfRange = "V103";
inline constexpr std::string_view heroSetOutOfRange = "V104";
inline constexpr std::string_view itemOutOfRange = "V105";
inline constexpr std::string_view duplicateRow = "V106";
inline constexpr std::string_view quotedCommaInIds = "V107";
inline constexpr std::string_view numberNotPlain = "V108";
inline constexpr std::string_view emptyIdList = "V109";
inline constexpr std::string_view emptyIdPiece = "V110";
inline constexpr std::string_view idNotPlain = "V111";
inline constexpr std::string_view unclosedQuote = "V112";
inline constexpr std::string_view itemNotForSlot = "V113";
inline constexpr std::string_view ruleNeverPaints = "V114";
inline constexpr std::string_view unknownItem = "V115";
inline constexpr std::string_view lineTooLong = "V116";
// The game's battler sets and sheets.
inline constexpr std::string_view battlerSetMissing = "V201";
inline constexpr std::string_view sheetMissing = "V202";
inline constexpr std::string_view sheetUndecodable = "V203";
inline constexpr std::string_view stripOutsideSheet = "V204";
inline constexpr std::string_view paletteDiffers = "V205";
inline constexpr std::string_view gearVanishes = "V206";
inline constexpr std::string_view indexPastPalette = "V207";
inline constexpr std::string_view itemCountMissing = "V208";
inline constexpr std::string_view battlerSetCountMissing = "V209";
inline constexpr std::string_view posesMissing = "V210";
}  // namespace codes

// Every code, in code order.
std::span<const FindingKind> findingKinds();

// The kind of a code, or null for a code that does not exist.
const FindingKind* findingKind(std::string_view code);

}  // namespace vestaro::tool
