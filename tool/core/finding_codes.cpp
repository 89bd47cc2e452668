/*
 * Indexes the finding table: every row of finding_codes.h is listed once, sorted by code, so a
 * code given as text finds its row by binary search. Also maps a severity to the word every view
 * prints.
 */
#include "core/finding_codes.h"

#include <algorithm>
#include <array>

namespace vestaro::tool {
namespace {

using namespace codes;

constexpr std::array kinds{
    &utf16, &crOnlyLineEnds, &tabSeparated, &semicolonSeparated, &everyCellQuoted,
    &quotedCommaInText, &workbook, &splitLists,
    &noRuleFile, &ruleFileIsFolder, &emptyRuleFile, &onlyHeaderWithoutBreak, &headerIsRule,
    &lastLineWithoutBreak, &ruleFileNotAFile, &ruleFileTooLarge,
    &tooFewFields, &unknownSlot, &paintOutOfRange, &heroSetOutOfRange, &itemOutOfRange,
    &duplicateRow, &quotedCommaInIds, &numberNotPlain, &emptyIdList, &emptyIdPiece, &idNotPlain,
    &unclosedQuote, &itemNotForSlot, &ruleNeverPaints, &unknownItem, &lineTooLong, &gearPaintedForOthers,
    &battlerSetMissing, &sheetMissing, &sheetUndecodable, &stripOutsideSheet, &paletteDiffers,
    &gearVanishes, &indexPastPalette, &itemCountMissing, &battlerSetCountMissing, &posesMissing,
    &sheetOutsideGame, &wornGearVanishes, &sheetsLoadedAgain,
};

// Strictly ascending: no code listed twice, and the look-up can halve.
static_assert(std::adjacent_find(kinds.begin(), kinds.end(), [](const FindingKind* a, const FindingKind* b) {
                  // Every code is four characters, so string order is the order of their numbers.
                  // A new row must be inserted at its place, not appended.
                  return a->code >= b->code;
              }) == kinds.end());

}  // namespace

const char* severityText(Severity severity) {
    switch (severity) {
        case Severity::error: return "error";
        case Severity::warning: return "warning";
        case Severity::info: return "info";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

std::span<const FindingKind* const> findingKinds() { return kinds; }

const FindingKind* findingKind(std::string_view code) {
    // lower_bound finds the first row not below the code. Only an exact match counts, so "V10" or
    // "V999" gives null.
    const auto found = std::lower_bound(kinds.begin(), kinds.end(), code,
                                        [](const FindingKind* kind, std::string_view c) { return kind->code < c; });
    return found != kinds.end() && (*found)->code == code ? *found : nullptr;
}

}  // namespace vestaro::tool
