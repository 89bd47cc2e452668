// The stable codes of `vestaro check`'s findings, one row each. A code names one kind of mistake for
// good: its meaning never changes, and a code that is retired is never reused. Everything said about
// a code is said here: the findings' words, `vestaro explain`, the account of `check --fix` and
// docs/check-findings.md, which `vestaro explain --findings-page` writes from these rows.
//
// The code that decides a finding names its row (codes::unknownSlot) and fills the row's templates
// with named values (see finding_template.h): `{slot}` in a template is replaced by the value named
// "slot". Where a finding's sentence differs by case, the row holds the frame and the parts to fill
// it with (its wordings), and the wording step picks a part by name.
#pragma once

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>

#include "core/finding.h"

namespace vestaro::tool {

// A part of a finding's sentence that differs by case, filled into the row's templates by name.
struct Wording {
    // The key that wording() looks up. The scan returns the first entry with this name, so two
    // parts of one row must not share a name, or the later one is never found.
    std::string_view name;
    // May hold placeholders of its own, filled like the row's templates: V008's "splitRowsHold"
    // takes {count}, and its "loser" takes {member}, which is itself a wording.
    std::string_view text;  // a template, like the row's own
};

// The size of every row's wordings array. V008 uses 14 of the 16; a row that lists more than 16
// fails to compile, since the std::array cannot take them. Unused entries keep an empty name and
// text.
inline constexpr std::size_t maxWordings = 16;

// Each row is an inline constexpr object in `codes`, built with designated initializers. Members
// must be given in declaration order, and any member left out takes its default shown here.
struct FindingKind {
    // Every code is "V" and three digits: V0xx for the whole rule file, V1xx for one row, V2xx for
    // battler sets and sheets.
    std::string_view code;
    // Fixed per code, not per finding. V206 and V212 tell the same fault as a warning and as an
    // error, depending on whether a party member wears the gear.
    Severity severity;
    // No shown title holds a placeholder, so a title can be printed as it is.
    std::string_view title;    // what the rows of a folded run share, e.g. "the slot is not a keyword"
    // Placeholders differ by row. V101 to V105 and V116 give only "{cause}", chosen from the
    // wordings, and their fate uses the same {cause}, so the row finding and the row listing word
    // a drop alike.
    std::string_view message = {};  // template: what is wrong
    // Often "{fix}", chosen from the wordings (V016, V101, V102, V202, V204). Rows that have a
    // repair start their hint with {fixCommand}.
    std::string_view hint = {};     // template: what to do
    // Template: how the row listing tells a row whose fate this code explains ("dropped: ...");
    // empty for a code that explains no row's fate.
    std::string_view fate = {};
    // The parts that differ by case (e.g. V102's "did you mean"), which the wording step chooses
    // from and fills into the templates above.
    std::array<Wording, maxWordings> wordings = {};
    // What the finding means and what to do, for any file: what `vestaro explain` prints, and the
    // first and last paragraph of the code's section in docs/check-findings.md.
    std::string_view meaning;
    // Like `meaning`, plain text with Markdown backticks and links, and no placeholders. It is
    // printed as it stands.
    std::string_view fix;
    // Left empty by rows with no case to show, such as V012.
    std::string_view example = {};  // Markdown: a case that gets the finding, for the page
    // What `check --fix` did when it repaired this, in the past tense ("UTF-16 text written as
    // UTF-8"); empty for a code that --fix does not repair.
    std::string_view repair = {};

    // The part named `name`. Not consteval: clang 14 (the fuzz build) cannot evaluate it through a
    // template's reference to the row; a name the row lacks throws when it is worded.
    constexpr std::string_view wording(std::string_view name) const {
        // A linear scan over all 16 entries, unused ones included.
        for (const Wording& w : wordings)
            if (w.name == name) return w.text;
        // Inside a constant evaluation the throw makes the expression ill-formed, so a wrong name
        // there fails the build. At run time it reaches the caller as std::logic_error.
        throw std::logic_error("no such wording in the finding's row");
    }
};

namespace codes {

// How to save and open the rule file so that it stays as the plug-in reads it, in both
// spreadsheets game makers use; {page} is the path of spreadsheets.md, which gives the dialogs step
// by step.
inline constexpr std::string_view saveAsCsv =
    "save it again as CSV. LibreOffice: Save As, \"Text CSV\", tick \"Edit filter settings\": "
    "character set Unicode (UTF-8), field delimiter ',', string delimiter '\"', \"Quote all text "
    "cells\" unticked. Excel: Save As \"CSV UTF-8 (Comma delimited)\", with ',' as Windows' list "
    "separator. When you open it again, import it with comma as the only separator and every column "
    "as text, so that no id list (1;4) is split ({page})";

// What the whole rule file is: each is the root cause of every row finding it would explain.
inline constexpr FindingKind utf16{
    .code = "V001", .severity = Severity::error, .title = "the rule file is UTF-16 text",
    .message = "the file is UTF-16 text ({byteOrder}{mark}), as spreadsheets save \"Unicode text\": "
               "the plug-in reads bytes, so every character carries a zero byte and no row is read "
               "as a rule",
    .hint = "{fixCommand} writes it as UTF-8; or {saveAs}",
    .fate = "dropped: the file is UTF-16 text",
    .wordings = {{
        {"bigEndian", "big-endian"},
        {"littleEndian", "little-endian"},
        {"withByteOrderMark", ", with a byte order mark"},
    }},
    .meaning = "The plug-in reads the rule file as bytes; in UTF-16 text every character carries a "
               "zero byte, so no row is read as a rule.",
    .fix = "`vestaro check --fix`, or save it again as CSV UTF-8.",
    .example = "the file was saved as \"Unicode text\"; its bytes start `FF FE 6E 00 61 00`.",
    .repair = "UTF-16 text written as UTF-8"};
// shapeKind maps FileShape::crOnlyLineEnds here. That shape is chosen when lone CRs outnumber LFs
// in the sampled start, e.g. three lone CRs against one LF. Workbook and UTF-16 are checked first.
// It has a repair, so --fix handles it; {fixCommand} and {saveAs} are its only placeholders.
inline constexpr FindingKind crOnlyLineEnds{
    .code = "V002", .severity = Severity::error, .title = "lines end with CR alone",
    .message = "the lines end with a carriage return (CR) alone, as older Mac spreadsheets save "
               "them: the plug-in ends a line only at a line feed (LF), so the whole file is one "
               "line, the header, and no rule is read",
    .hint = "{fixCommand} ends the lines with LF; or {saveAs}",
    .fate = "dropped: lines end with CR alone",
    .meaning = "The plug-in ends a line only at a line feed; in a file whose lines end with a "
               "carriage return alone the whole file is one line, the header, so no rule is read.",
    .fix = "`vestaro check --fix`, or save it again as CSV; any current spreadsheet writes LF or "
           "CR LF.",
    .example = "`name,items,...` CR `Red hat,26,HELMET,,8,2,,1` CR (an older Mac save): the "
               "plug-in sees one line, the header.",
    .repair = "lines ended with LF instead of CR alone"};
// Chosen when at least half of the sampled rows have three or more tabs and at most six commas
// (commas + 1 below the eight rule fields). A CSV row of eight fields has seven commas, so it
// never counts.
inline constexpr FindingKind tabSeparated{
    .code = "V003", .severity = Severity::error, .title = "fields are separated by tabs",
    .message = "the fields are separated by tabs, as spreadsheets save \"Text (tab-delimited)\": "
               "the plug-in cuts fields only at commas, so every row is one field and no row is "
               "read as a rule",
    .hint = "{fixCommand} separates them by commas; or {saveAs}",
    .fate = "dropped: the fields are separated by tabs",
    .meaning = "The plug-in cuts fields only at commas; with tabs between fields every row is one "
               "field, so no row is read as a rule.",
    .fix = "`vestaro check --fix`, or save it again as CSV with `,` between fields.",
    .example = "`Red hat⇥26⇥HELMET⇥⇥8⇥2⇥⇥1` (\"Text (tab-delimited)\"): every row is one field.",
    .repair = "fields separated by ',' instead of tabs"};
// Tried only after tab-separated fails, so a row that meets both tests counts as tabs. Each row
// also needs fewer commas than semicolons. The hint and repair both keep ';' inside id lists.
inline constexpr FindingKind semicolonSeparated{
    .code = "V004", .severity = Severity::error, .title = "fields are separated by ';'",
    .message = "the fields are separated by ';', as spreadsheets in many languages save CSV: the "
               "plug-in cuts fields only at commas, so every row is one field and no row is read "
               "as a rule (';' separates ids within a field)",
    .hint = "{fixCommand} separates them by commas and keeps ';' between ids; or {saveAs}",
    .fate = "dropped: the fields are separated by ';'",
    .meaning = "The plug-in cuts fields only at commas; with ';' between fields every row is one "
               "field, so no row is read as a rule.",
    .fix = "`vestaro check --fix` (it keeps `;` between ids), or save it again as CSV with `,` as "
           "the field delimiter.",
    .example = "`Red hat;26;HELMET;;8;2;;1` (CSV in languages whose decimal mark is a comma).",
    .repair = "fields separated by ',' instead of ';'"};
// The last line test. A sampled row counts when its third field (the slot) is quoted and at least
// three quarters of its filled fields are quoted or bare numbers. The example's second row has
// eight filled fields, all of them counted: 8 × 4 ≥ 8 × 3.
inline constexpr FindingKind everyCellQuoted{
    .code = "V005", .severity = Severity::error, .title = "every cell is in double quotes",
    .message = "every cell, or every text cell, is in double quotes, as a spreadsheet saves with "
               "\"Quote all text cells\": the plug-in keeps the quotes, so no slot reads as a "
               "keyword (\"HELMET\" is not HELMET) and every row is dropped",
    .hint = "{fixCommand} takes the quotes away, keeping them around id lists only; or {saveAs}",
    .fate = "dropped: every cell is in double quotes",
    .meaning = "The plug-in keeps double quotes as part of a cell: with quotes around every cell "
               "no slot reads as a keyword, so every row is dropped.",
    .fix = "`vestaro check --fix` (it keeps the quotes around id lists only), or save it again "
           "with \"Quote all text cells\" unticked and `\"` as the string delimiter: the lists "
           "keep their quotes.",
    .example = "`\"Red hat\",\"26\",\"HELMET\",\"\",\"8\",\"2\",\"\",\"1\"`, or, with \"Quote all "
               "text cells\", the numbers bare: `\"Red "
               "hat\",26,\"HELMET\",\"\",8,2,\"\",\"1;4\"`. The slot reads `\"HELMET\"` with its "
               "quotes, so no row is kept.",
    .repair = "the quotes around cells taken away, kept around id lists"};
// Sits with the file-shape rows but has no FileShape and no repair. {places} takes onePlace or
// somePlaces; {otherRows} takes otherShiftedRows, whose {unnamed} takes unnamedLines, so one
// finding names every row that has such a comma.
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
    .wordings = {{
        {"otherShiftedRows", "; {count} rows hold such a comma: lines {lines}{unnamed}"},
        {"unnamedLines", " and {count} more"},
        {"onePlace", "1 place"},
        {"somePlaces", "{count} places"},
    }},
    .meaning = "The plug-in cuts fields at every comma, quoted or not: a comma inside a quoted "
               "name or note moves every column after it to the right.",
    .fix = "take the comma out of the name or note (`Red hat - big`).",
    .example = "`\"Red hat, big\",26,HELMET,,8,2,,1`: the plug-in cuts at every comma, quoted or "
               "not, so the slot column holds `26` and the row is dropped. Told once, naming "
               "every row that has one."};
// recogniseShape tests for it first, by the zip or OLE signature at the very start. zipWorkbook
// picks between the two wordings for {format}. There is no repair and no {fixCommand} in the hint,
// because only the spreadsheet can read the file.
inline constexpr FindingKind workbook{
    .code = "V007", .severity = Severity::error, .title = "the rule file is a workbook",
    .message = "this is a workbook ({format}), not CSV text: it was saved in the spreadsheet's own "
               "format under the rule file's name, and the plug-in reads no rule from it",
    .hint = "open it in the spreadsheet and {saveAs}",
    .fate = "dropped: the file is a workbook",
    .wordings = {{
        {"zipWorkbook", "an .xlsx or .ods file: its bytes start as a zip archive's"},
        {"oleWorkbook", "an .xls file: its bytes start as an OLE compound file's"},
    }},
    .meaning = "The plug-in reads the rule file as CSV text; a workbook (a zip or OLE file) holds "
               "no line it can read, so no rule is read.",
    .fix = "open it in the spreadsheet and save it as CSV ([spreadsheets.md](spreadsheets.md)). "
           "`--fix` cannot: only the spreadsheet can read a workbook.",
    .example = "the file was saved as `.xlsx`, `.ods` or `.xls` and then named `Vestaro.csv`; its "
               "bytes start `PK 03 04` (a zip) or `D0 CF 11 E0` (an OLE file). No row is text the "
               "plug-in can read."};
// Has no FileShape of its own: ShapeFinding::listsSplit is set by whoever reads the whole file.
// With 14 wordings it is the fullest row. {rows}, {lines}, {dropped}, {uncertain} and {losers}
// each take one of these parts, and "loser" nests "member", so the losers' part is built from
// wordings within wordings. readButSplit and readMayBeNotes word the rows that are still read.
inline constexpr FindingKind splitLists{
    .code = "V008", .severity = Severity::error, .title = "id lists are split across cells",
    .message = "{rows} an id list split across cells ({lines}), as when a spreadsheet opens the file "
               "with ';' among its separators: each ';' began a new cell and every column after it "
               "moved, so the plug-in reads the first id of each list alone{dropped}{uncertain}"
               "{losers}",
    .hint = "{fixCommand} puts each list together again in one quoted cell (\"1;4\"); or, in "
            "the spreadsheet, put each list back in one cell. Then {saveAs}",
    .fate = "dropped: an id list is split across cells",
    .wordings = {{
        {"readButSplit", "read, but an id list is split across cells: only its first id counts"},
        {"readMayBeNotes",
         "read as it is, but the numbers past the header's columns may be the rest of a split hero list"},
        {"oneSplitRow", "1 row holds"},
        {"splitRowsHold", "{count} rows hold"},
        {"oneLine", "line {line}"},
        {"someLines", "lines {lines}{unnamed}"},
        {"unnamedLines", " and {count} more"},
        {"oneSplitRowDropped", "; of these, {lines} is dropped"},
        {"splitRowsDropped", "; of these, {lines} are dropped"},
        {"splitRowsUncertain",
         "; {lines} cannot be put together with certainty (a number where the slot or the layer "
         "should be, but not as the header's columns show): mend them by hand"},
        {"splitRowsMayBeNotes",
         "; {lines} may as well hold notes past the header's columns as the rest of a hero list: "
         "mend them by hand, or give the notes' column a title in the header"},
        {"losersLead", "; the heroes who lose gear by it: "},
        {"loser", "{member}: {items}"},
        {"member", "{hero} (party position {position})"},
    }},
    .meaning = "A spreadsheet that cuts cells at ';' puts each id of a list in a cell of its own: "
               "the plug-in then reads the first id of each list alone, and every column after the "
               "list moves to the right.",
    .fix = "`vestaro check --fix` puts each list together again in one quoted cell, where the "
           "header shows how many columns a row has; or put each list back in one cell in the "
           "spreadsheet. Ids past the header's columns may as well be notes: unless another row "
           "shows its item list split, `--fix` leaves such a row and names both readings, and a "
           "title in the header for the notes' column settles it. Then open the file with comma as "
           "the only separator ([spreadsheets.md](spreadsheets.md)).",
    .example = "`Red cloak,31,ACCESSORY,,5,-1,,1,4`: a spreadsheet opened the file with `;` among "
               "its separators, so `1;4` became the two cells `1` and `4`, and the save wrote "
               "them apart. The row has more cells than the header names; the plug-in reads hero "
               "battler set 1 alone, and a split item list (`Sword,11,12,WEAPON,...`) moves a "
               "number where the slot should be, so the row is dropped. Told once for the file, "
               "with the rows, those dropped, those of no certain reading, and the heroes who "
               "lose gear by it.",
    .repair = "id lists split across cells put together again, in quotes"};

// The rule file as a whole.
inline constexpr FindingKind noRuleFile{
    .code = "V010", .severity = Severity::warning, .title = "there is no rule file",
    .message = "there is no rule file, so every hero is painted with its own battler set alone",
    .hint = "create the rule file: a header line, then one rule per line",
    .meaning = "Without a rule file the plug-in reads no rules: every hero is painted with its own "
               "battler set alone.",
    .fix = "create it: a header line, then one rule per line.",
    .example = "`OndrelPlugins\\Vestaro.csv` does not exist: every hero wears only its own "
               "battler set."};
// Shares its message frame, "the rule file {what}", with V016; the caller fills {what}. There is
// no fate, because no row is read at all.
inline constexpr FindingKind ruleFileIsFolder{
    .code = "V011", .severity = Severity::error, .title = "the rule file is a folder",
    .message = "the rule file {what}, so the plug-in reads no rules",
    .hint = "replace it with the rule file",
    .meaning = "A folder stands where the rule file should be, so the plug-in reads no rules.",
    .fix = "replace the folder with the rule file.",
    .example = "a folder named `Vestaro.csv`."};
// A warning, not an error, like V010: without rules every hero still shows its own battler set. No
// placeholders.
inline constexpr FindingKind emptyRuleFile{
    .code = "V012", .severity = Severity::warning, .title = "the rule file is empty",
    .message = "the rule file is empty, so no rule is read",
    .hint = "write a header line, then one rule per line, each line ending with a line break",
    .meaning = "The rule file holds nothing, so no rule is read.",
    .fix = "write a header line, then one rule per line, each ending with a line break."};
// An error, unlike V012. A header with no line break is read as a header and nothing more, so no
// rule is read.
inline constexpr FindingKind onlyHeaderWithoutBreak{
    .code = "V013", .severity = Severity::error, .title = "a single line without a line break",
    .message = "the file has a single line without a line break; it is read as the header and no "
               "rule is read",
    .hint = "add a line break after the header, then one rule per line",
    .meaning = "The first line is always the header: a file of one line without a line break holds "
               "the header alone, so no rule is read.",
    .fix = "add a line break after the header, then one rule per line.",
    .example = "the file holds only `name,items,slot,...` with no line break: it is the header, "
               "no rule is read."};
inline constexpr FindingKind headerIsRule{
    .code = "V014", .severity = Severity::warning, .title = "the header line holds a rule",
    .message = "line 1 holds a rule, but the first line is always skipped as the header",
    .hint = "insert a header line above it, e.g. name,items,slot,note,battler set,layer,note,hero "
            "battler sets",
    .meaning = "The plug-in always skips the first line as the header, so a rule written there is "
               "never read.",
    .fix = "insert a header line above it.",
    .example = "line 1 is `Red hat,26,HELMET,,8,2,,1`: the first line is always skipped."};
// The one whole-file row whose fate says "not read" rather than "dropped". The repair shows that
// --fix adds the missing break.
inline constexpr FindingKind lastLineWithoutBreak{
    .code = "V015", .severity = Severity::error, .title = "the last line has no line break",
    .message = "the last line has no line break, so it is not read",
    .hint = "{fixCommand} adds it; or add a line break at the end of the file",
    .fate = "not read: the last line has no line break",
    .meaning = "The plug-in reads a line only up to its line break, so the last row of a file that "
               "ends without one is never read.",
    .fix = "`vestaro check --fix`, or add a line break at the end of the file.",
    .example = "the file ends right after `...,1` without a line break: the plug-in never reads "
               "that row.",
    .repair = "a line break added after the last line"};
// {fix} takes one of three parts: make the file readable, replace a link, or replace whatever else
// stands there. The caller words {what}.
inline constexpr FindingKind ruleFileNotAFile{
    .code = "V016", .severity = Severity::error, .title = "the rule file is not a file",
    .message = "the rule file {what}, so the plug-in reads no rules",
    .hint = "{fix}",
    .wordings = {{
        {"makeReadable", "make the rule file readable"},
        {"replaceLink", "replace the link with the rule file"},
        {"replaceIt", "replace it with the rule file"},
    }},
    .meaning = "The rule file's name leads to something the plug-in cannot read as a file, so it "
               "reads no rules.",
    .fix = "put the rule file itself in its place.",
    .example = "`OndrelPlugins\\Vestaro.csv` is a FIFO, a device, a socket, a link to a file that "
               "does not exist, or a file that cannot be read: the plug-in reads no rules from "
               "it, so every hero is painted with its own battler set alone."};
// There is no fate, since a file this large has no row listing, and no repair. The caller fills
// {what}.
inline constexpr FindingKind ruleFileTooLarge{
    .code = "V017", .severity = Severity::error, .title = "the rule file is larger than vestaro reads",
    .message = "the rule file {what}; the plug-in would read all of it at every start of the game",
    .hint = "keep one line per rule and remove the empty rows; a rule file of thousands of rules is "
            "a few hundred kilobytes",
    .meaning = "The rule file is larger than the tool reads, and the plug-in would read all of it "
               "at every start of the game.",
    .fix = "keep one line per rule and delete the empty rows; thousands of rules are a few hundred "
           "kilobytes.",
    .example = "a 20 MB rule file, most of it empty rows a spreadsheet kept: `vestaro` reads rule "
               "files up to 16 MiB, and the plug-in would read all of it at every start of the "
               "game."};

// One row. A row the plug-in drops is told by its cause, which the wording step words by case.
inline constexpr FindingKind tooFewFields{
    .code = "V101", .severity = Severity::error, .title = "the row has fewer than 8 fields",
    .message = "{cause}; the row is dropped",
    .hint = "{fix}",
    .fate = "dropped: {cause}",
    .wordings = {{
        {"rowEmpty", "the row is empty"},
        {"cellsAllEmpty", "the row's cells are all empty ({cells})"},
        {"oneCell", "1 cell"},
        {"someCells", "{count} cells"},
        {"tooFewFields",
         "the row has {fields}; a rule needs at least {needed} (the hero battler sets are the "
         "8th, column H)"},
        {"oneField", "1 field"},
        {"someFields", "{count} fields"},
        {"deleteEmptyRows",
         "delete the empty rows below the rules (select them in the spreadsheet, Delete Rows), "
         "or write a rule on them"},
        {"writeEightFields",
         "write eight comma-separated fields: name, item ids, slot, note, battler set to paint, "
         "layer, note, hero battler sets"},
    }},
    .meaning = "A rule needs every column from A to H; the plug-in drops a row with fewer fields.",
    .fix = "write all eight columns (A name, B item ids, C slot, D note, E battler set to paint, F "
           "layer, G note, H hero battler sets); delete empty rows below the rules.",
    .example = "`Red hat,26,HELMET,,8,2` (6 fields), an empty line, or `,,,,,,,` (an empty "
               "spreadsheet row: 7 empty cells)."};
// Two pairs of wordings. slotUnknown and writeAKeyword list all {keywords}; slotLookalike and
// writeTheKeyword name the one {keyword} the slot resembles. One wording fills both message and
// fate through {cause}.
inline constexpr FindingKind unknownSlot{
    .code = "V102", .severity = Severity::error, .title = "the slot is not a slot keyword",
    .message = "{cause}; the row is dropped",
    .hint = "{fix}",
    .fate = "dropped: {cause}",
    .wordings = {{
        {"slotUnknown", "slot {slot} is not a slot keyword (use {keywords})"},
        {"slotLookalike", "slot {slot} is not a slot keyword (did you mean {keyword}?)"},
        {"writeAKeyword", "write one of {keywords}, in upper case"},
        {"writeTheKeyword", "write {keyword} exactly: upper case, nothing before or after it"},
    }},
    .meaning = "Column C must hold one of the slot keywords exactly; the plug-in drops a row whose "
               "slot is anything else.",
    .fix = "write `ACCESSORY`, `ARMOR`, `HELMET`, `WEAPON` or `SHIELD` exactly: upper case, "
           "nothing before or after.",
    .example = "`Helmet`, `helmet`, `HELMET ` or `BOOTS` in column C."};
// {bound} in the cause and {battlerSetCount} in the hint both name the table's end. In the
// example's terms, with a count of 18, 99 takes paintAboveCount and -1 takes paintBelowZero.
inline constexpr FindingKind paintOutOfRange{
    .code = "V103", .severity = Severity::error,
    .title = "the battler set to paint is outside the battler set table",
    .message = "{cause}; the row is dropped",
    .hint = "use battler set ids from 0 to {battlerSetCount}",
    .fate = "dropped: {cause}",
    .wordings = {{
        {"paintBelowZero", "battler set to paint {value} is below 0"},
        {"paintAboveCount", "battler set to paint {value} is above the battler set count {bound}"},
    }},
    .meaning = "Column E must name a battler set of the game's battler-set table; the plug-in "
               "drops a row that paints one outside it.",
    .fix = "use a battler set id from 0 to the count.",
    .example = "`99` in column E when game.json's battler set count is 18; or `-1`."};
// noHeroSet covers a column H with no id at all; the other two wordings name the offending
// {value}. The range rule matches V103's.
inline constexpr FindingKind heroSetOutOfRange{
    .code = "V104", .severity = Severity::error,
    .title = "a hero battler set is outside the battler set table",
    .message = "{cause}; the row is dropped",
    .hint = "use battler set ids from 0 to {battlerSetCount}",
    .fate = "dropped: {cause}",
    .wordings = {{
        {"noHeroSet", "no hero battler set"},
        {"heroSetBelowZero", "hero battler set {value} is below 0"},
        {"heroSetAboveCount", "hero battler set {value} is above the battler set count {bound}"},
    }},
    .meaning = "Every id in column H must name a battler set of the game's battler-set table; the "
               "plug-in drops a row with one outside it.",
    .fix = "use battler set ids from 0 to the count.",
    .example = "`1;40` in column H when the count is 18."};
// Mirrors V104 for column B and the item table: noItem, a value below 0, or one above {bound}. The
// hint names {itemCount}.
inline constexpr FindingKind itemOutOfRange{
    .code = "V105", .severity = Severity::error, .title = "an item id is outside the item table",
    .message = "{cause}; the row is dropped",
    .hint = "use item ids from 0 to {itemCount}",
    .fate = "dropped: {cause}",
    .wordings = {{
        {"noItem", "no item id"},
        {"itemBelowZero", "item id {value} is below 0"},
        {"itemAboveCount", "item id {value} is above the item count {bound}"},
    }},
    .meaning = "Every id in column B must name an item of the game's item table; the plug-in drops "
               "a row with one outside it.",
    .fix = "use item ids from 0 to the count.",
    .example = "`26;500` in column B when the item count is 40."};
// A warning with a fate of "same rule as line {line}" rather than a drop: {line} is the earlier
// row that gave the rule. check_settings.cpp uses this code in its examples of accepted codes.
inline constexpr FindingKind duplicateRow{
    .code = "V106", .severity = Severity::warning, .title = "the row repeats an earlier rule",
    .message = "the row gives the same rule as line {line}, so it changes nothing",
    .hint = "remove one of the two rows (columns A, D, G and those after H are not read)",
    .fate = "same rule as line {line}",
    .meaning = "The row gives the same rule as an earlier row, so it changes nothing.",
    .fix = "remove one of them.",
    .example = "two rows that differ only in columns A, D, G or after H."};
// Unlike V006, this comma sits between ids. {dropped} is either empty or rowIsDropped, whose
// leading space shows that it is appended to the sentence. {places} takes onePlace or somePlaces.
inline constexpr FindingKind quotedCommaInIds{
    .code = "V107", .severity = Severity::error,
    .title = "ids separated by a comma inside double quotes",
    .message = "the {column} {ids} separate ids with a comma inside double quotes; commas always "
               "separate fields, so every column after it moves {places} to the right{dropped}",
    .hint = "separate ids with ';' instead of ','",
    .fate = "dropped: a comma between quoted ids moves every column after it {places} to the right",
    .wordings = {{
        {"rowIsDropped", " and the row is dropped"},
        {"onePlace", "1 place"},
        {"somePlaces", "{count} places"},
    }},
    .meaning = "A comma always separates fields, even inside double quotes: ids separated by "
               "commas cut their cell in two and move every column after it.",
    .fix = "separate ids with ';': `\"26;27\"` or `26;27`.",
    .example = "`Red hat,\"26,27\",HELMET,...`: the comma cuts the cell in two, every later "
               "column moves."};
// The whole message is one chosen part, {problem}. There is no fate, because the row is kept with
// the number as read; {value} is that reading.
inline constexpr FindingKind numberNotPlain{
    .code = "V108", .severity = Severity::warning, .title = "a number is not plain digits",
    .message = "{problem}",
    .hint = "write the number alone, digits only (a leading '-' for negative layers)",
    .wordings = {{
        {"numberEmpty", "the {what} is empty and reads as 0"},
        {"numberNoDigits", "the {what} {text} does not start with digits and reads as 0"},
        {"numberOutOfRange",
         "the {what} {text} lies outside the 32-bit range and reads as {value}"},
        {"numberTextAfterDigits",
         "the {what} {text} has text after its digits, which is ignored: it reads as {value}"},
    }},
    .meaning = "The plug-in reads a number from its leading digits, and 0 when there are none, so "
               "a battler set or layer written with other characters may read as another number.",
    .fix = "write the number alone, digits only (a leading `-` for negative layers).",
    .example = "`8a`, `two`, `\"8\"` or an empty cell in column E or F: the plug-in reads the "
               "digits up to the first other character, and 0 when there are none."};
// A warning with no wordings. {column} and {id} name the field, so one frame serves both column B
// and column H.
inline constexpr FindingKind emptyIdList{
    .code = "V109", .severity = Severity::warning, .title = "an empty id list reads as id 0",
    .message = "the {column} field is empty, which reads as {id} 0",
    .hint = "write the ids, separated by ';'; write 0 if {id} 0 is meant",
    .meaning = "An empty id list reads as id 0: in column B, the rule matches a hero who wears "
               "nothing in the slot.",
    .fix = "write the ids; write `0` if \"nothing worn\" is meant.",
    .example = "column B left empty: the rule matches heroes who wear nothing in the slot (item "
               "0)."};
// Shares V109's {column} and {id} frame. It is the case of a list whose pieces are not all filled.
inline constexpr FindingKind emptyIdPiece{
    .code = "V110", .severity = Severity::warning,
    .title = "an empty piece between semicolons reads as id 0",
    .message = "the {column} {ids} hold an empty piece between semicolons, which reads as {id} 0",
    .hint = "remove the stray ';'",
    .meaning = "An empty piece between semicolons reads as id 0, so the rule also matches id 0.",
    .fix = "remove the stray ';'.",
    .example = "`26;;27` or `26;`."};
// {problem} takes one of three wordings. morePieces, with its leading space, fills {morePieces}
// only when the field holds further malformed pieces.
inline constexpr FindingKind idNotPlain{
    .code = "V111", .severity = Severity::warning, .title = "an id is not plain digits",
    .message = "the {id} {piece} {problem} and reads as {value}{morePieces}",
    .hint = "write ids as plain numbers separated by ';'",
    .wordings = {{
        {"pieceNoDigits", "does not start with digits"},
        {"pieceOutOfRange", "lies outside the 32-bit range"},
        {"pieceTextAfterDigits", "has text after its digits"},
        {"morePieces", " (and {count} more malformed pieces in this field)"},
    }},
    .meaning = "The plug-in reads an id from its leading digits, so an id written with other "
               "characters reads as another number.",
    .fix = "write ids as plain numbers separated by ';'.",
    .example = "`26a;27` or `Helm;27` in column B or H."};
// The message and example say the field loses its last character all the same, so the list reads
// one character short.
inline constexpr FindingKind unclosedQuote{
    .code = "V112", .severity = Severity::warning,
    .title = "an id list opens a double quote it does not close",
    .message = "the {column} {ids} open a double quote that does not close at the end of the field; "
               "its last character is dropped all the same",
    .hint = "close the quote at the end of the field, or leave the quotes out",
    .meaning = "An id list that opens a double quote loses its last character all the same, as if "
               "the quote closed there.",
    .fix = "close the quote at the end of the cell, or leave the quotes out.",
    .example = "`\"26;27` in column B: the plug-in removes the last character all the same, "
               "reading `26;2`."};
// Only possible when game.json lists items. moreItems fills {moreItems} when the list holds
// further items in another slot.
inline constexpr FindingKind itemNotForSlot{
    .code = "V113", .severity = Severity::warning, .title = "an item is not worn in the rule's slot",
    .message = "item {item} is worn as {itemSlot}, not as {slot}{moreItems}, the slot of this rule, "
               "so the rule never matches it",
    .hint = "move the item to a rule for its slot, or correct the slot in column C",
    .wordings = {{
        {"moreItems", " (and {count} more in this list)"},
    }},
    .meaning = "Needs `items` in game.json. An item of the rule is worn in another slot than the "
               "rule's, so the rule never matches it.",
    .fix = "move the item to a rule for its slot, or correct column C.",
    .example = "item 23 \"Steel Plate\" (`\"slot\": \"ARMOR\"`) in a `HELMET` rule: the rule "
               "never matches it."};
// The only info row in the table, and one of check_settings.cpp's example codes. {sets} takes
// oneHeroSet or anyHeroSet, depending on how many ids {ids} names.
inline constexpr FindingKind ruleNeverPaints{
    .code = "V114", .severity = Severity::info,
    .title = "no hero has any of the rule's hero battler sets",
    .message = "no hero in game.json uses {sets} {ids}, so this rule never paints",
    .hint = "write the battler set ids of the heroes who wear the item in column H",
    .wordings = {{
        {"oneHeroSet", "hero battler set"},
        {"anyHeroSet", "any of the hero battler sets"},
    }},
    .meaning = "No hero uses any of the battler sets in column H, so the rule never paints.",
    .fix = "write the battler set ids of the heroes who wear the item.",
    .example = "column H says `7` but no hero in game.json (nor a party member's replacement "
               "battler set) uses battler set 7: the rule never paints."};
// Like V113, it needs game.json's items. moreItems has the same words as V113's, kept in this row
// because wording() looks only within the row.
inline constexpr FindingKind unknownItem{
    .code = "V115", .severity = Severity::warning, .title = "an item id is not in game.json's items",
    .message = "item id {item}{moreItems} is not among the items game.json lists",
    .hint = "correct the id, or add the item to game.json's items",
    .wordings = {{
        {"moreItems", " (and {count} more in this list)"},
    }},
    .meaning = "Needs `items` in game.json. An item id of the rule is not among the items "
               "game.json lists: a typing mistake, or an item game.json leaves out.",
    .fix = "correct the id, or add the item to game.json.",
    .example = "item `29` in column B when game.json lists no item 29."};
// A single wording fills {cause}, and {bound} gives the longest line the plug-in stores.
inline constexpr FindingKind lineTooLong{
    .code = "V116", .severity = Severity::error, .title = "the line is longer than any rule can be",
    .message = "{cause}; the row is dropped",
    .hint = "break the line into one row per rule",
    .fate = "dropped: {cause}",
    .wordings = {{
        {"lineTooLong",
         "the line is longer than {bound} bytes, more than any rule needs, so the plug-in reads "
         "past it"},
    }},
    .meaning = "The line is longer than any rule can be; the plug-in reads past it without storing "
               "a rule.",
    .fix = "break the line into one row per rule.",
    .example = "a line of 100,000 bytes (a whole sheet pasted into one cell, or a file with no "
               "line breaks the plug-in understands): the plug-in reads past any line longer than "
               "64 KiB without storing a rule."};
// Sees V008's fault from the party's side. {hero} can take "member"; {rules} takes onePaints or
// somePaint, whose {lines} takes oneLine or someLines; {sets} takes oneSet or someSets, with
// moreSets for the rest. The hint's {example} is the cell text to write.
inline constexpr FindingKind gearPaintedForOthers{
    .code = "V117", .severity = Severity::warning,
    .title = "a hero wears gear that rules paint only for other battler sets",
    .message = "{hero} wears {item} as {slot}; {rules} for {sets} but not for the hero's "
               "battler set {set}, so the hero is drawn without it",
    .hint = "if the hero is to show it, add {set} to the hero battler sets of {line} (column H), "
            "in the one cell: \"{example}\"",
    .wordings = {{
        {"member", "{hero} (party position {position})"},
        {"onePaints", "{lines} paints it"},
        {"somePaint", "{lines} paint it"},
        {"oneLine", "line {line}"},
        {"someLines", "lines {lines}{unnamed}"},
        {"unnamedLines", " and {count} more"},
        {"oneSet", "battler set {sets}"},
        {"someSets", "battler sets {sets}"},
        {"moreSets", "{count} more"},
    }},
    .meaning = "A rule paints an item the hero wears, but its hero battler sets leave out the "
               "hero's own, so the hero is drawn without it: often an id list split across cells, "
               "seen from the party's side.",
    .fix = "add the hero's battler set to the rule's hero battler sets, in the one cell: "
           "`\"1;4\"`; or accept the finding if the hero is meant to show nothing.",
    .example = "Osric (battler set 4) wears the Red Cloak, and the only rule for it says `1` in "
               "column H: the cloak is painted on Aldric, and Osric is drawn without it, without "
               "a word from the plug-in."};

// The game's battler sets and sheets.
inline constexpr FindingKind battlerSetMissing{
    .code = "V201", .severity = Severity::warning, .title = "a painted battler set is not in battlerSets",
    .message = "battler set {id} is painted by {painters} but has no entry in battlerSets, so it "
               "paints nothing",
    .hint = "add battler set {id} to battlerSets, or use another id",
    .wordings = {{
        {"hero", "hero {hero}"},
        {"partyPosition", "party position {position}"},
        {"ruleOfLine", "the rule of line {line}"},
        {"aRule", "a rule"},
    }},
    .meaning = "A rule paints a battler set that game.json's `battlerSets` does not list, so it "
               "paints nothing.",
    .fix = "add the battler set to game.json, or use another id.",
    .example = "a rule paints battler set 12, which game.json's `battlerSets` does not list: "
               "nothing is painted."};
// {paint} takes oneSetPaints or someSetsPaint. {notFiles} takes notASheetFile, whose {what} is
// linkToNothing, cannotLook or notAFile. {lookalike} takes differsInCase. {fix} takes
// renameLookalike, addSheet or putSheetInPlace.
inline constexpr FindingKind sheetMissing{
    .code = "V202", .severity = Severity::error, .title = "a sheet file is missing",
    .message = "sheet \"{sheet}\" is missing: no {files}, so {paint} nothing where it uses the "
               "sheet{notFiles}{lookalike}",
    .hint = "{fix}",
    .wordings = {{
        {"notASheetFile", "; {file} {what}, and the plug-in passes over it"},
        {"differsInCase",
         "; {file} differs only in letter case: it would be found on a case-insensitive file "
         "system, but not here"},
        {"renameLookalike", "rename {lookalike} so that its name matches \"{sheet}\" exactly"},
        {"addSheet", "add the sheet file, or correct the sheet name in game.json"},
        {"putSheetInPlace", "put the sheet file in its place"},
        {"linkToNothing", "is a link to {target}, which does not exist"},
        {"cannotLook", "cannot be looked at ({detail})"},
        {"notAFile", "is {kind}, not a file"},
        {"oneSetPaints", "battler set {sets} paints"},
        {"someSetsPaint", "battler sets {sets} paint"},
    }},
    .meaning = "A battler set names a sheet whose file is not in `BattleCharSet`, so nothing is "
               "painted where the sheet is used.",
    .fix = "add the sheet, or rename it to match exactly.",
    .example = "battler set \"Helmet\" names sheet `Helm`, but there is no "
               "`BattleCharSet\\Helm.png`, `.bmp` or `.xyz` (perhaps only `helm.png`, which a "
               "case-insensitive Windows finds but Linux does not)."};
// {problem} is the decoder's own words. {paint} is chosen as in V202.
inline constexpr FindingKind sheetUndecodable{
    .code = "V203", .severity = Severity::error, .title = "a sheet file does not decode",
    .message = "the sheet cannot be decoded ({problem}), so {paint} nothing where it uses the sheet",
    .hint = "save it as an 8-bit palette PNG or BMP",
    .wordings = {{
        {"oneSetPaints", "battler set {sets} paints"},
        {"someSetsPaint", "battler sets {sets} paint"},
    }},
    .meaning = "A sheet file does not decode as a palette picture, so nothing is painted from it.",
    .fix = "save it as an 8-bit palette PNG or an uncompressed palette BMP.",
    .example = "`BattleCharSet\\Cape.png` is truncated, or not a palette picture."};
// {size} takes narrowSize or one of the whole-row wordings, and those nest "strip" for the pose
// size. {fix} takes narrowFix, useRows, useRowZero or makeStripHigh. {poses} and {rows} each take
// a one-or-some wording.
inline constexpr FindingKind stripOutsideSheet{
    .code = "V204", .severity = Severity::warning, .title = "a pose strip lies outside its sheet",
    .message = "battler set {set} takes {poses} from {rows}, but the sheet is {width} x {height} "
               "pixels{size}; only the part inside the sheet is painted",
    .hint = "{fix}",
    .wordings = {{
        {"narrowSize", ", narrower than a pose ({width} pixels)"},
        {"narrowFix", "make the sheet at least {width} pixels wide"},
        {"oneWholeRow", " (1 whole row of {strip})"},
        {"wholeRows", " ({count} whole rows of {strip})"},
        {"useRows", "use rows 0 to {last} in game.json, or extend the sheet"},
        {"useRowZero", "use row 0 in game.json, or extend the sheet"},
        {"makeStripHigh", "make the sheet at least {strip} pixels"},
        {"strip", "{width} x {height}"},
        {"onePose", "pose {poses}"},
        {"somePoses", "poses {poses}"},
        {"oneRow", "row {rows}"},
        {"someRows", "rows {rows}"},
    }},
    .meaning = "A pose takes its strip from beyond the edge of its sheet; only the part inside the "
               "sheet is painted.",
    .fix = "use rows inside the sheet, or extend the sheet.",
    .example = "a pose takes row 3 of a sheet 48 pixels high: only the part inside is painted."};
// {indices} takes oneIndex or someIndices. {hero} and {position} name the party member the sheet
// is painted onto.
inline constexpr FindingKind paletteDiffers{
    .code = "V205", .severity = Severity::warning, .title = "a sheet's palette differs from the hero's",
    .message = "battler set {set} is painted onto hero {hero} (party position {position}), whose "
               "palette differs at the {indices} this sheet uses: the plug-in copies indices, so "
               "these colours change",
    .hint = "give the sheets one shared palette",
    .wordings = {{
        {"oneIndex", "index {indices}"},
        {"someIndices", "indices {indices}"},
    }},
    .meaning = "The plug-in copies palette indices, not colours, so where a sheet's palette "
               "differs from the hero's the colours change.",
    .fix = "give the sheets one shared palette.",
    .example = "the shield sheet's index 5 is blue, the hero's is red: the plug-in copies "
               "indices, so the colour changes."};
// The warning counterpart of V212, used when no party member wears the gear. {consequence} takes
// gearVanishesThere or gearNeverShows. {gear} words the battler set, while {gearId} in the hint is
// its id.
inline constexpr FindingKind gearVanishes{
    .code = "V206", .severity = Severity::warning, .title = "gear paints nothing in some poses",
    .message = "battler set {gear} paints nothing in {poses}{consequence}",
    .hint = "draw the gear in those poses of battler set {gearId}'s sheets",
    .wordings = {{
        {"gearVanishesThere",
         ", where hero battler set {hero} does: the gear vanishes in those poses"},
        {"gearNeverShows", ", so this rule never shows on hero battler set {hero}"},
        {"onePose", "pose {poses}"},
        {"somePoses", "poses {poses}"},
        {"anyPose", "any pose"},
    }},
    .meaning = "A rule's gear has no pixels in some poses where the hero has, so the gear vanishes "
               "in those poses. Where a hero in the party wears it, this is V212, an error.",
    .fix = "draw the gear in those poses.",
    .example = "the armour's sheet is empty in poses 5 and 7 where the body paints: the armour "
               "vanishes there."};
// {palette} takes one of noEntries, oneEntry or someEntries. pastIndices and repaintBelow, each
// with a leading punctuation mark, are appended when they apply.
inline constexpr FindingKind indexPastPalette{
    .code = "V207", .severity = Severity::warning,
    .title = "a sheet's pixels use indices past its palette",
    .message = "the poses painted from this sheet use palette index {index}, but {palette}: the "
               "host draws such pixels in an undefined colour{pastIndices}",
    .hint = "add the missing entries to the sheet's palette{repaint}",
    .wordings = {{
        {"noEntries", "it has no palette entries"},
        {"oneEntry", "its palette has 1 entry (index 0)"},
        {"someEntries", "its palette has {count} entries (indices 0-{last})"},
        {"pastIndices", " (indices past the palette: {indices})"},
        {"repaintBelow", ", or repaint those pixels with indices below {count}"},
    }},
    .meaning = "Painted pixels of a sheet use palette indices past the end of its palette, which "
               "the host draws in an undefined colour.",
    .fix = "add the missing entries to the sheet's palette, or repaint those pixels with indices "
           "inside it.",
    .example = "a sheet with a 16-entry palette whose painted poses use index 20: the host draws "
               "such pixels in an undefined colour."};
// {itemCount} here is the derived end of the table, not a value game.json gives.
inline constexpr FindingKind itemCountMissing{
    .code = "V208", .severity = Severity::warning, .title = "game.json gives no itemCount",
    .message = "no itemCount, so the item table is taken to end at item {itemCount}, the largest "
               "item listed under items or worn by the party; a rule naming a larger item is dropped",
    .hint = "add \"itemCount\": the number of items in the game's database",
    .meaning = "Without `itemCount` the item table is taken to end at the largest item game.json "
               "names, so a rule naming a larger item is dropped.",
    .fix = "add \"itemCount\" with the number of items in the game's database.",
    .example = "a game.json without \"itemCount\" whose party wears items up to 12: the item "
               "table is taken to end at item 12, so a rule naming item 30 is dropped."};
// The battler-set counterpart of V208: {battlerSetCount} is the largest id found under
// battlerSets.
inline constexpr FindingKind battlerSetCountMissing{
    .code = "V209", .severity = Severity::warning, .title = "game.json gives no battlerSetCount",
    .message = "no battlerSetCount, so the battler-set table is taken to end at battler set "
               "{battlerSetCount}, the largest id under battlerSets; a rule naming a larger battler "
               "set is dropped",
    .hint = "add \"battlerSetCount\": the number of battler sets in the game's database",
    .meaning = "Without `battlerSetCount` the battler-set table is taken to end at the largest id "
               "under `battlerSets`, so a rule naming a larger one is dropped.",
    .fix = "add \"battlerSetCount\" with the number of battler sets in the game's database.",
    .example = "a game.json without \"battlerSetCount\" whose battlerSets go up to id 8: a rule "
               "painting battler set 9 is dropped."};
// {blankPoses} takes onePoseShows or posesShow, the latter with {first} and {last}. In the
// example, 4 of 32 poses listed gives poses 4 to 31. {index} is the battler set's position in
// battlerSets.
inline constexpr FindingKind posesMissing{
    .code = "V210", .severity = Severity::warning, .title = "a battler set lists fewer than 32 poses",
    .message = "battler set {set} lists {listed} of its {poseCount} poses, so {blankPoses} nothing "
               "in battle",
    .hint = "list all {poseCount} poses under battlerSets[{index}].poses",
    .wordings = {{
        {"onePoseShows", "pose {pose} shows"},
        {"posesShow", "poses {first} to {last} show"},
    }},
    .meaning = "A battler set lists fewer poses than a hero has in battle; a pose it leaves out "
               "shows nothing.",
    .fix = "list all 32 poses under that battler set's \"poses\".",
    .example = "a battler set with 4 poses: poses 4 to 31 show nothing in battle."};
// {how} takes climbsOut, rooted or leadsOut. {paint} is chosen as in V202.
inline constexpr FindingKind sheetOutsideGame{
    .code = "V211", .severity = Severity::warning, .title = "a sheet lies outside the game folder",
    .message = "sheet \"{sheet}\" lies outside the game folder: {how}; the plug-in opens what the "
               "name says, so {paint} from a file a copy of the game would not hold",
    .hint = "put the sheet file in BattleCharSet and name it from there, without \"..\", a drive or "
            "a link that leads out of the game folder",
    .wordings = {{
        {"climbsOut", "its \"..\" parts lead out of {folder}"},
        {"rooted", "it starts at a root or names a drive, so it is no name within {folder}"},
        {"leadsOut", "the file found for it leads to {target}"},
        {"oneSetPaints", "battler set {sets} paints"},
        {"someSetsPaint", "battler sets {sets} paint"},
    }},
    .meaning = "A sheet's name leads out of the game folder: the plug-in paints it on your "
               "machine, but a copy of the game does not hold the file.",
    .fix = "put the sheet file in `BattleCharSet` and name it from there (`Knight`, or "
           "`Heroes\\Knight` in a folder of its own).",
    .example = "a battler set names sheet `..\\..\\Shared\\Knight`, `C:\\Sheets\\Knight` or "
               "`\\Sheets\\Knight`, or `BattleCharSet\\Knight.png` is a link to a file outside "
               "the game folder. The host opens what the name says, and so does the plug-in, but "
               "a copy or package of the game does not hold that file: the hero is painted on "
               "your machine and not on a player's."};
// The error form of V206, for gear a party member wears. {wearers} takes "hero" and {wear} takes
// oneWears or someWear, so the verb agrees with the count.
inline constexpr FindingKind wornGearVanishes{
    .code = "V212", .severity = Severity::error, .title = "worn gear vanishes in some poses",
    .message = "battler set {gear} paints nothing in {poses}, where hero battler set {hero} does, and "
               "{wearers} in the party {wear} it: the player sees the gear blink as the poses change",
    .hint = "draw the gear in those poses of battler set {gearId}'s sheets",
    .wordings = {{
        {"onePose", "pose {poses}"},
        {"somePoses", "poses {poses}"},
        {"hero", "hero {hero}"},
        {"oneWears", "wears"},
        {"someWear", "wear"},
    }},
    .meaning = "A rule's gear, worn by a hero in the party, has no pixels in some poses where the "
               "hero has: the player sees it blink as the poses change. Gear that no hero in the "
               "party wears gets V206, a warning, instead.",
    .fix = "draw the gear in those poses: a sheet 144 pixels wide, a whole strip for every row its "
           "battler set uses.",
    .example = "the party's knight wears the steel helm, whose sheet is empty in poses 5 and 7 "
               "where the knight's body paints: the helm comes and goes as the knight moves."};
// The highest code, so it must stay last in finding_codes.cpp's sorted list. {again} lists sheets
// through loadedAgain, with moreSheets for the rest; the caller fills {budget}, {size}, {width}
// and {height}.
inline constexpr FindingKind sheetsLoadedAgain{
    .code = "V213", .severity = Severity::warning,
    .title = "the party's battle start loads sheets again and again",
    .message = "at every battle start the plug-in loads the party's {sheets} sheets {loads} times: "
               "together they hold {size} of pixels, more than the {budget} it keeps loaded in one "
               "pass, so it loads a sheet again each time a layer asks for one it let go ({again}), "
               "and the player waits for every load",
    .hint = "crop each sheet to the strips its poses use ({width} pixels wide, {height} a row), or "
            "paint the party's layers from fewer sheets",
    .wordings = {{
        {"loadedAgain", "sheet \"{sheet}\" {count} times"},
        {"moreSheets", "{count} more sheets"},
    }},
    .meaning = "At a battle start the plug-in loads each sheet the party's layers use and keeps it "
               "loaded to the end of its pass while the loaded sheets hold at most 64 MiB of "
               "pixels; past that, it loads a sheet again each time a layer asks for one it let "
               "go. Every load is a pause the player feels at every battle start.",
    .fix = "crop each sheet to the strips its poses use (144 pixels wide, 48 a row), or paint the "
           "party's layers from fewer sheets.",
    .example = "a hero drawn from six sheets of 4096 × 4096 pixels (16 MiB each), its own battler "
               "set and 40 layers taking them in turn: the plug-in keeps four of them loaded and "
               "loads the other two again each time a layer asks for one of them, 17 loads at "
               "every battle start where six would do."};

}  // namespace codes

// Every row, in code order.
std::span<const FindingKind* const> findingKinds();

// The row of a code, or null for a code that does not exist.
const FindingKind* findingKind(std::string_view code);

}  // namespace vestaro::tool
