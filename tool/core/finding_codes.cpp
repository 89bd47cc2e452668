#include "core/finding_codes.h"

#include <algorithm>
#include <array>

namespace vestaro::tool {
namespace {

constexpr std::array kinds{
    FindingKind{codes::utf16, Severity::error, "the rule file is UTF-16 text"},
    FindingKind{codes::crOnlyLineEnds, Severity::error, "lines end with CR alone"},
    FindingKind{codes::tabSeparated, Severity::error, "fields are separated by tabs"},
    FindingKind{codes::semicolonSeparated, Severity::error, "fields are separated by ';'"},
    FindingKind{codes::everyCellQuoted, Severity::error, "every cell is in double quotes"},
    FindingKind{codes::quotedCommaInText, Severity::error,
                "a quoted comma in a text column shifts the columns after it"},
    FindingKind{codes::noRuleFile, Severity::warning, "there is no rule file"},
    FindingKind{codes::ruleFileIsFolder, Severity::error, "the rule file is a folder"},
    FindingKind{codes::emptyRuleFile, Severity::warning, "the rule file is empty"},
    FindingKind{codes::onlyHeaderWithoutBreak, Severity::error,
                "a single line without a line break"},
    FindingKind{codes::headerIsRule, Severity::warning, "the header line holds a rule"},
    FindingKind{codes::lastLineWithoutBreak, Severity::error,
                "the last line has no line break"},
    FindingKind{codes::ruleFileNotAFile, Severity::error,
                "the rule file is not a file"},
    FindingKind{codes::ruleFileTooLarge, Severity::error,
                "the rule file is larger than vestaro reads"},
    FindingKind{codes::tooFewFields, Severity::error, "the row has fewer than 8 fields"},
    FindingKind{codes::unknownSlot, Severity::error, "the slot is not a slot keyword"},
    FindingKind{codes::paintOutOfRange, Severity::error,
                "the battler set to paint is outside the battler set table"},
    FindingKind{codes::heroSetOutOfRange, Severity::error,
                "a hero battler set is outside the battler set table"},
    FindingKind{codes::itemOutOfRange, Severity::error, "an item id is outside the item table"},
    FindingKind{codes::duplicateRow, Severity::warning, "the row repeats an earlier rule"},
    FindingKind{codes::quotedCommaInIds, Severity::error,
                "ids separated by a comma inside double quotes"},
    FindingKind{codes::numberNotPlain, Severity::warning, "a number is not plain digits"},
    FindingKind{codes::emptyIdList, Severity::warning, "an empty id list reads as id 0"},
    FindingKind{codes::emptyIdPiece, Severity::warning,
                "an empty piece between semicolons reads as id 0"},
    FindingKind{codes::idNotPlain, Severity::warning, "an id is not plain digits"},
    FindingKind{codes::unclosedQuote, Severity::warning,
                "an id list opens a double quote it does not close"},
    FindingKind{codes::itemNotForSlot, Severity::warning, "an item is not worn in the rule's slot"},
    FindingKind{codes::ruleNeverPaints, Severity::info,
                "no hero has any of the rule's hero battler sets"},
    FindingKind{codes::unknownItem, Severity::warning, "an item id is not in game.json's items"},
    FindingKind{codes::lineTooLong, Severity::error,
                "the line is longer than any rule can be"},
    FindingKind{codes::battlerSetMissing, Severity::warning,
                "a painted battler set is not in battlerSets"},
    FindingKind{codes::sheetMissing, Severity::error, "a sheet file is missing"},
    FindingKind{codes::sheetUndecodable, Severity::error, "a sheet file does not decode"},
    FindingKind{codes::stripOutsideSheet, Severity::warning, "a pose strip lies outside its sheet"},
    FindingKind{codes::paletteDiffers, Severity::warning,
                "a sheet's palette differs from the hero's"},
    FindingKind{codes::gearVanishes, Severity::warning, "gear paints nothing in some poses"},
    FindingKind{codes::indexPastPalette, Severity::warning,
                "a sheet's pixels use indices past its palette"},
    FindingKind{codes::itemCountMissing, Severity::warning, "game.json gives no itemCount"},
    FindingKind{codes::battlerSetCountMissing, Severity::warning,
                "game.json gives no battlerSetCount"},
    FindingKind{codes::posesMissing, Severity::warning,
                "a battler set lists fewer than 32 poses"},
};

static_assert(std::is_sorted(kinds.begin(), kinds.end(),
                             [](const FindingKind& a, const FindingKind& b) { return a.code < b.code; }));

}  // namespace

std::span<const FindingKind> findingKinds() { return kinds; }

const FindingKind* findingKind(std::string_view code) {
    const auto found = std::lower_bound(kinds.begin(), kinds.end(), code,
                                        [](const FindingKind& kind, std::string_view c) { return kind.code < c; });
    return found != kinds.end() && found->code == code ? &*found : nullptr;
}

}  // namespace vestaro::tool
