// The stable codes of `vestaro check`'s findings, one row each. A code names one kind of mistake for
// good: its meaning never changes, and a code that is retired is never reused. docs/check-findings.md
// gives each an example and the fix, under the heading the row's anchor names.
//
// The code that decides a finding names its row (codes::unknownSlot) and fills the row's templates
// with named values (see finding_template.h): `{slot}` in a template is replaced by the value named
// "slot". Where a finding's sentence differs by case, the row holds the frame and the wording step
// fills the varying part from its own small templates.
#pragma once

#include <span>
#include <string_view>

#include "core/finding.h"

namespace vestaro::tool {

struct FindingKind {
    std::string_view code;
    Severity severity;
    std::string_view title;    // what the rows of a folded run share, e.g. "the slot is not a keyword"
    std::string_view message = {};  // template: what is wrong
    std::string_view hint = {};     // template: what to do
    // Template: how the row listing tells a row whose fate this code explains ("dropped: ...");
    // empty for a code that explains no row's fate.
    std::string_view fate = {};
    std::string_view anchor;   // of the code's section in docs/check-findings.md
};

namespace codes {

// How to save and open the rule file so that it stays as the plug-in reads it, in both
// spreadsheets game makers use; docs/spreadsheets.md gives the dialogs step by step.
inline constexpr std::string_view saveAsCsv =
    "save it again as CSV. LibreOffice: Save As, \"Text CSV\", tick \"Edit filter settings\": "
    "character set Unicode (UTF-8), field delimiter ',', string delimiter '\"', \"Quote all text "
    "cells\" unticked. Excel: Save As \"CSV UTF-8 (Comma delimited)\", with ',' as Windows' list "
    "separator. When you open it again, import it with comma as the only separator and every column "
    "as text, so that no id list (1;4) is split (docs/spreadsheets.md)";

// What the whole rule file is: each is the root cause of every row finding it would explain.
inline constexpr FindingKind utf16{
    .code = "V001", .severity = Severity::error, .title = "the rule file is UTF-16 text",
    .message = "the file is UTF-16 text ({byteOrder}{mark}), as spreadsheets save \"Unicode text\": "
               "the plug-in reads bytes, so every character carries a zero byte and no row is read "
               "as a rule",
    .hint = "vestaro check --fix writes it as UTF-8; or {saveAs}",
    .fate = "dropped: the file is UTF-16 text",
    .anchor = "v001-error-the-rule-file-is-utf-16-text"};
inline constexpr FindingKind crOnlyLineEnds{
    .code = "V002", .severity = Severity::error, .title = "lines end with CR alone",
    .message = "the lines end with a carriage return (CR) alone, as older Mac spreadsheets save "
               "them: the plug-in ends a line only at a line feed (LF), so the whole file is one "
               "line, the header, and no rule is read",
    .hint = "vestaro check --fix ends the lines with LF; or {saveAs}",
    .fate = "dropped: lines end with CR alone",
    .anchor = "v002-error-lines-end-with-cr-alone"};
inline constexpr FindingKind tabSeparated{
    .code = "V003", .severity = Severity::error, .title = "fields are separated by tabs",
    .message = "the fields are separated by tabs, as spreadsheets save \"Text (tab-delimited)\": "
               "the plug-in cuts fields only at commas, so every row is one field and no row is "
               "read as a rule",
    .hint = "vestaro check --fix separates them by commas; or {saveAs}",
    .fate = "dropped: the fields are separated by tabs",
    .anchor = "v003-error-fields-are-separated-by-tabs"};
inline constexpr FindingKind semicolonSeparated{
    .code = "V004", .severity = Severity::error, .title = "fields are separated by ';'",
    .message = "the fields are separated by ';', as spreadsheets in many languages save CSV: the "
               "plug-in cuts fields only at commas, so every row is one field and no row is read "
               "as a rule (';' separates ids within a field)",
    .hint = "vestaro check --fix separates them by commas and keeps ';' between ids; or {saveAs}",
    .fate = "dropped: the fields are separated by ';'",
    .anchor = "v004-error-fields-are-separated-by-"};
inline constexpr FindingKind everyCellQuoted{
    .code = "V005", .severity = Severity::error, .title = "every cell is in double quotes",
    .message = "every cell, or every text cell, is in double quotes, as a spreadsheet saves with "
               "\"Quote all text cells\": the plug-in keeps the quotes, so no slot reads as a "
               "keyword (\"\"HELMET\"\" is not HELMET) and every row is dropped",
    .hint = "vestaro check --fix takes the quotes away, keeping them around id lists only; or {saveAs}",
    .fate = "dropped: every cell is in double quotes",
    .anchor = "v005-error-every-cell-is-in-double-quotes"};
inline constexpr FindingKind quotedCommaInText{
    .code = "V006", .severity = Severity::error,
    .title = "a quoted comma in a text column shifts the columns after it",
    .message = "the text {text} in column {column}{header} holds a comma inside double quotes: the "
               "plug-in cuts fields at every comma, quoted or not, so every column after it moves "
               "{places} to the right{otherRows}",
    .hint = "take the comma out of the text (quotes do not protect it), e.g. write \"Red hat - "
            "big\" for \"Red hat, big\"",
    .fate = "dropped: a comma inside double quotes in column {column} moves every column after it "
            "{places} to the right",
    .anchor = "v006-error-a-quoted-comma-in-a-text-column-shifts-the-columns-after-it"};
inline constexpr FindingKind workbook{
    .code = "V007", .severity = Severity::error, .title = "the rule file is a workbook",
    .message = "this is a workbook ({format}), not CSV text: it was saved in the spreadsheet's own "
               "format under the rule file's name, and the plug-in reads no rule from it",
    .hint = "open it in the spreadsheet and {saveAs}",
    .fate = "dropped: the file is a workbook",
    .anchor = "v007-error-the-rule-file-is-a-workbook"};
inline constexpr FindingKind splitLists{
    .code = "V008", .severity = Severity::error, .title = "id lists are split across cells",
    .message = "{rows} an id list split across cells ({lines}), as when a spreadsheet opens the file "
               "with ';' among its separators: each ';' began a new cell and every column after it "
               "moved, so the plug-in reads the first id of each list alone{dropped}{uncertain}"
               "{losers}",
    .hint = "vestaro check --fix puts each list together again in one quoted cell (\"1;4\"); or, in "
            "the spreadsheet, put each list back in one cell. Then {saveAs}",
    .fate = "dropped: an id list is split across cells",
    .anchor = "v008-error-id-lists-are-split-across-cells"};

// The rule file as a whole.
inline constexpr FindingKind noRuleFile{
    .code = "V010", .severity = Severity::warning, .title = "there is no rule file",
    .message = "there is no rule file, so every hero is painted with its own battler set alone",
    .hint = "create the rule file: a header line, then one rule per line",
    .anchor = "v010-warning-there-is-no-rule-file"};
inline constexpr FindingKind ruleFileIsFolder{
    .code = "V011", .severity = Severity::error, .title = "the rule file is a folder",
    .message = "the rule file {what}, so the plug-in reads no rules",
    .hint = "replace it with the rule file",
    .anchor = "v011-error-the-rule-file-is-a-folder"};
inline constexpr FindingKind emptyRuleFile{
    .code = "V012", .severity = Severity::warning, .title = "the rule file is empty",
    .message = "the rule file is empty, so no rule is read",
    .hint = "write a header line, then one rule per line, each line ending with a line break",
    .anchor = "v012-warning-the-rule-file-is-empty"};
inline constexpr FindingKind onlyHeaderWithoutBreak{
    .code = "V013", .severity = Severity::error, .title = "a single line without a line break",
    .message = "the file has a single line without a line break; it is read as the header and no "
               "rule is read",
    .hint = "add a line break after the header, then one rule per line",
    .anchor = "v013-error-a-single-line-without-a-line-break"};
inline constexpr FindingKind headerIsRule{
    .code = "V014", .severity = Severity::warning, .title = "the header line holds a rule",
    .message = "line 1 holds a rule, but the first line is always skipped as the header",
    .hint = "insert a header line above it, e.g. name,items,slot,note,battler set,layer,note,hero "
            "battler sets",
    .anchor = "v014-warning-the-header-line-holds-a-rule"};
inline constexpr FindingKind lastLineWithoutBreak{
    .code = "V015", .severity = Severity::error, .title = "the last line has no line break",
    .message = "the last line has no line break, so it is not read",
    .hint = "add a line break at the end of the file",
    .fate = "not read: the last line has no line break",
    .anchor = "v015-error-the-last-line-has-no-line-break"};
inline constexpr FindingKind ruleFileNotAFile{
    .code = "V016", .severity = Severity::error, .title = "the rule file is not a file",
    .message = "the rule file {what}, so the plug-in reads no rules",
    .hint = "{fix}",
    .anchor = "v016-error-the-rule-file-is-not-a-file"};
inline constexpr FindingKind ruleFileTooLarge{
    .code = "V017", .severity = Severity::error, .title = "the rule file is larger than vestaro reads",
    .message = "the rule file {what}; the plug-in would read all of it at every start of the game",
    .hint = "keep one line per rule and remove the empty rows; a rule file of thousands of rules is "
            "a few hundred kilobytes",
    .anchor = "v017-error-the-rule-file-is-larger-than-vestaro-reads"};

// One row. A row the plug-in drops is told by its cause, which the wording step words by case.
inline constexpr FindingKind tooFewFields{
    .code = "V101", .severity = Severity::error, .title = "the row has fewer than 8 fields",
    .message = "{cause}; the row is dropped",
    .hint = "{fix}",
    .fate = "dropped: {cause}",
    .anchor = "v101-error-the-row-has-fewer-than-8-fields"};
inline constexpr FindingKind unknownSlot{
    .code = "V102", .severity = Severity::error, .title = "the slot is not a slot keyword",
    .message = "{cause}; the row is dropped",
    .hint = "{fix}",
    .fate = "dropped: {cause}",
    .anchor = "v102-error-the-slot-is-not-a-slot-keyword"};
inline constexpr FindingKind paintOutOfRange{
    .code = "V103", .severity = Severity::error,
    .title = "the battler set to paint is outside the battler set table",
    .message = "{cause}; the row is dropped",
    .hint = "use battler set ids from 0 to {battlerSetCount}",
    .fate = "dropped: {cause}",
    .anchor = "v103-error-the-battler-set-to-paint-is-outside-the-battler-set-table"};
inline constexpr FindingKind heroSetOutOfRange{
    .code = "V104", .severity = Severity::error,
    .title = "a hero battler set is outside the battler set table",
    .message = "{cause}; the row is dropped",
    .hint = "use battler set ids from 0 to {battlerSetCount}",
    .fate = "dropped: {cause}",
    .anchor = "v104-error-a-hero-battler-set-is-outside-the-battler-set-table"};
inline constexpr FindingKind itemOutOfRange{
    .code = "V105", .severity = Severity::error, .title = "an item id is outside the item table",
    .message = "{cause}; the row is dropped",
    .hint = "use item ids from 0 to {itemCount}",
    .fate = "dropped: {cause}",
    .anchor = "v105-error-an-item-id-is-outside-the-item-table"};
inline constexpr FindingKind duplicateRow{
    .code = "V106", .severity = Severity::warning, .title = "the row repeats an earlier rule",
    .message = "the row gives the same rule as line {line}, so it changes nothing",
    .hint = "remove one of the two rows (columns A, D, G and those after H are not read)",
    .fate = "same rule as line {line}",
    .anchor = "v106-warning-the-row-repeats-an-earlier-rule"};
inline constexpr FindingKind quotedCommaInIds{
    .code = "V107", .severity = Severity::error,
    .title = "ids separated by a comma inside double quotes",
    .message = "the {column} {ids} separate ids with a comma inside double quotes; commas always "
               "separate fields, so every column after it moves {places} to the right{dropped}",
    .hint = "separate ids with ';' instead of ','",
    .fate = "dropped: a comma between quoted ids moves every column after it {places} to the right",
    .anchor = "v107-error-ids-separated-by-a-comma-inside-double-quotes"};
inline constexpr FindingKind numberNotPlain{
    .code = "V108", .severity = Severity::warning, .title = "a number is not plain digits",
    .message = "{problem}",
    .hint = "write the number alone, digits only (a leading '-' for negative layers)",
    .anchor = "v108-warning-a-number-is-not-plain-digits"};
inline constexpr FindingKind emptyIdList{
    .code = "V109", .severity = Severity::warning, .title = "an empty id list reads as id 0",
    .message = "the {column} field is empty, which reads as {id} 0",
    .hint = "write the ids, separated by ';'; write 0 if {id} 0 is meant",
    .anchor = "v109-warning-an-empty-id-list-reads-as-id-0"};
inline constexpr FindingKind emptyIdPiece{
    .code = "V110", .severity = Severity::warning,
    .title = "an empty piece between semicolons reads as id 0",
    .message = "the {column} {ids} hold an empty piece between semicolons, which reads as {id} 0",
    .hint = "remove the stray ';'",
    .anchor = "v110-warning-an-empty-piece-between-semicolons-reads-as-id-0"};
inline constexpr FindingKind idNotPlain{
    .code = "V111", .severity = Severity::warning, .title = "an id is not plain digits",
    .message = "the {id} {piece} {problem} and reads as {value}{morePieces}",
    .hint = "write ids as plain numbers separated by ';'",
    .anchor = "v111-warning-an-id-is-not-plain-digits"};
inline constexpr FindingKind unclosedQuote{
    .code = "V112", .severity = Severity::warning,
    .title = "an id list opens a double quote it does not close",
    .message = "the {column} {ids} open a double quote that does not close at the end of the field; "
               "its last character is dropped all the same",
    .hint = "close the quote at the end of the field, or leave the quotes out",
    .anchor = "v112-warning-an-id-list-opens-a-double-quote-it-does-not-close"};
inline constexpr FindingKind itemNotForSlot{
    .code = "V113", .severity = Severity::warning, .title = "an item is not worn in the rule's slot",
    .message = "item {item} is worn as {itemSlot}, not as {slot}{moreItems}, the slot of this rule, "
               "so the rule never matches it",
    .hint = "move the item to a rule for its slot, or correct the slot in column C",
    .anchor = "v113-warning-an-item-is-not-worn-in-the-rules-slot"};
inline constexpr FindingKind ruleNeverPaints{
    .code = "V114", .severity = Severity::info,
    .title = "no hero has any of the rule's hero battler sets",
    .message = "no hero in game.json uses {sets} {ids}, so this rule never paints",
    .hint = "write the battler set ids of the heroes who wear the item in column H",
    .anchor = "v114-info-no-hero-has-any-of-the-rules-hero-battler-sets"};
inline constexpr FindingKind unknownItem{
    .code = "V115", .severity = Severity::warning, .title = "an item id is not in game.json's items",
    .message = "item id {item}{moreItems} is not among the items game.json lists",
    .hint = "correct the id, or add the item to game.json's items",
    .anchor = "v115-warning-an-item-id-is-not-in-gamejsons-items"};
inline constexpr FindingKind lineTooLong{
    .code = "V116", .severity = Severity::error, .title = "the line is longer than any rule can be",
    .message = "{cause}; the row is dropped",
    .hint = "break the line into one row per rule",
    .fate = "dropped: {cause}",
    .anchor = "v116-error-the-line-is-longer-than-any-rule-can-be"};
inline constexpr FindingKind gearPaintedForOthers{
    .code = "V117", .severity = Severity::warning,
    .title = "a hero wears gear that rules paint only for other battler sets",
    .message = "{hero} wears {item} as {slot}; {rules} for {sets} but not for the hero's "
               "battler set {set}, so the hero is drawn without it",
    .hint = "if the hero is to show it, add {set} to the hero battler sets of {line} (column H), "
            "in the one cell: \"{example}\"",
    .anchor = "v117-warning-a-hero-wears-gear-that-rules-paint-only-for-other-battler-sets"};

// The game's battler sets and sheets.
inline constexpr FindingKind battlerSetMissing{
    .code = "V201", .severity = Severity::warning, .title = "a painted battler set is not in battlerSets",
    .message = "battler set {id} is painted by {painters} but has no entry in battlerSets, so it "
               "paints nothing",
    .hint = "add battler set {id} to battlerSets, or use another id",
    .anchor = "v201-warning-a-painted-battler-set-is-not-in-battlersets"};
inline constexpr FindingKind sheetMissing{
    .code = "V202", .severity = Severity::error, .title = "a sheet file is missing",
    .message = "sheet \"{sheet}\" is missing: no {files}, so {paint} nothing where it uses the "
               "sheet{notFiles}{lookalike}",
    .hint = "{fix}",
    .anchor = "v202-error-a-sheet-file-is-missing"};
inline constexpr FindingKind sheetUndecodable{
    .code = "V203", .severity = Severity::error, .title = "a sheet file does not decode",
    .message = "the sheet cannot be decoded ({problem}), so {paint} nothing where it uses the sheet",
    .hint = "save it as an 8-bit palette PNG or BMP",
    .anchor = "v203-error-a-sheet-file-does-not-decode"};
inline constexpr FindingKind stripOutsideSheet{
    .code = "V204", .severity = Severity::warning, .title = "a pose strip lies outside its sheet",
    .message = "battler set {set} takes {poses} from {rows}, but the sheet is {width} x {height} "
               "pixels{size}; only the part inside the sheet is painted",
    .hint = "{fix}",
    .anchor = "v204-warning-a-pose-strip-lies-outside-its-sheet"};
inline constexpr FindingKind paletteDiffers{
    .code = "V205", .severity = Severity::warning, .title = "a sheet's palette differs from the hero's",
    .message = "battler set {set} is painted onto hero {hero} (party position {position}), whose "
               "palette differs at the {indices} this sheet uses: the plug-in copies indices, so "
               "these colours change",
    .hint = "give the sheets one shared palette",
    .anchor = "v205-warning-a-sheets-palette-differs-from-the-heros"};
inline constexpr FindingKind gearVanishes{
    .code = "V206", .severity = Severity::warning, .title = "gear paints nothing in some poses",
    .message = "battler set {gear} paints nothing in {poses}{consequence}",
    .hint = "draw the gear in those poses of battler set {gearId}'s sheets",
    .anchor = "v206-warning-gear-paints-nothing-in-some-poses"};
inline constexpr FindingKind indexPastPalette{
    .code = "V207", .severity = Severity::warning,
    .title = "a sheet's pixels use indices past its palette",
    .message = "the poses painted from this sheet use palette index {index}, but {palette}: the "
               "host draws such pixels in an undefined colour{pastIndices}",
    .hint = "add the missing entries to the sheet's palette{repaint}",
    .anchor = "v207-warning-a-sheets-pixels-use-indices-past-its-palette"};
inline constexpr FindingKind itemCountMissing{
    .code = "V208", .severity = Severity::warning, .title = "game.json gives no itemCount",
    .message = "no itemCount, so the item table is taken to end at item {itemCount}, the largest "
               "item listed under items or worn by the party; a rule naming a larger item is dropped",
    .hint = "add \"itemCount\": the number of items in the game's database",
    .anchor = "v208-warning-gamejson-gives-no-itemcount"};
inline constexpr FindingKind battlerSetCountMissing{
    .code = "V209", .severity = Severity::warning, .title = "game.json gives no battlerSetCount",
    .message = "no battlerSetCount, so the battler-set table is taken to end at battler set "
               "{battlerSetCount}, the largest id under battlerSets; a rule naming a larger battler "
               "set is dropped",
    .hint = "add \"battlerSetCount\": the number of battler sets in the game's database",
    .anchor = "v209-warning-gamejson-gives-no-battlersetcount"};
inline constexpr FindingKind posesMissing{
    .code = "V210", .severity = Severity::warning, .title = "a battler set lists fewer than 32 poses",
    .message = "battler set {set} lists {listed} of its {poseCount} poses, so {blankPoses} nothing "
               "in battle",
    .hint = "list all {poseCount} poses under battlerSets[{index}].poses",
    .anchor = "v210-warning-a-battler-set-lists-fewer-than-32-poses"};
inline constexpr FindingKind sheetOutsideGame{
    .code = "V211", .severity = Severity::warning, .title = "a sheet lies outside the game folder",
    .message = "sheet \"{sheet}\" lies outside the game folder: {how}; the plug-in opens what the "
               "name says, so {paint} from a file a copy of the game would not hold",
    .hint = "put the sheet file in BattleCharSet and name it from there, without \"..\", a drive or "
            "a link that leads out of the game folder",
    .anchor = "v211-warning-a-sheet-lies-outside-the-game-folder"};

}  // namespace codes

// Every row, in code order.
std::span<const FindingKind* const> findingKinds();

// The row of a code, or null for a code that does not exist.
const FindingKind* findingKind(std::string_view code);

}  // namespace vestaro::tool
