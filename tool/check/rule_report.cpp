/*
 * Turns the loader's events for a rule file's header and each later row into findings, each with a
 * line, an optional 1-based byte column, a message and a hint, and keeps one report per row of
 * what became of it. header is given the first line and whether it ended with a line break. row is
 * given each later row's outcome and records which lines gave each stored rule, so a duplicate can
 * name the earlier line. Every row except one left unread then goes through lintRow, which adds
 * warnings for a semicolon separator, quoted commas, and numbers or id lists that read otherwise
 * than they look. Field text is quoted through inQuotes, so a huge field still gives a short
 * message.
 */
#include "rule_report.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "rule_violation.h"
#include "rules/equip_slot.h"
#include "rules/id_list.h"
#include "rules/number_conversion.h"
#include "rules/row_reader.h"

namespace vestaro::tool {
namespace {

// Texts longer than this are quoted by their start and their length, so that a field of a huge
// line does not become a huge message.
constexpr std::size_t quotedTextLimit = 80;

// Quotes text with CR, tab and double quote escaped. Past 80 bytes only the first 60 are kept and
// the full length is added: a 100-byte field becomes its first 60 bytes followed by ..." (100
// bytes).
std::string inQuotes(std::string_view text) {
    const std::size_t size = text.size();
    if (size > quotedTextLimit) text = text.substr(0, quotedTextLimit - 20);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    // `size` was taken before the cut, so it exceeds text.size() only when the text was shortened.
    if (size > text.size()) return out + "...\" (" + std::to_string(size) + " bytes)";
    return out + '"';
}

// The C-locale whitespace set, tested without std::isspace so that neither the locale nor a
// negative char affects it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Joins slotKeywords from index 1 on, skipping index 0, with ", " between and " or " before the
// last: keywords A, B and C at indexes 1 to 3 give "A, B or C".
std::string keywordList() {
    std::string list;
    for (std::size_t slot = 1; slot < slotKeywords.size(); ++slot) {
        if (slot > 1) list += slot + 1 == slotKeywords.size() ? " or " : ", ";
        list += slotKeywords[slot];
    }
    return list;
}

// The 1-based byte column at which a field starts within its line.
std::int64_t columnOf(const RowEvent& event, std::size_t field) {
    // The pointer difference holds only because each field is a view into event.text; a field
    // starting at the line's first byte gives column 1.
    return static_cast<std::int64_t>(event.fields[field].data() - event.text.data()) + 1;
}

// Names the id-list columns in lintIdList's messages; any other column is called just "field".
const char* nameOf(std::size_t column) {
    switch (column) {
        case itemIdsColumn: return "item ids";
        case slotColumn: return "slot";
        case paintBattlerSetColumn: return "battler set to paint";
        case layerColumn: return "layer";
        case heroBattlerSetsColumn: return "hero battler sets";
        default: return "field";
    }
}

}  // namespace

// Trims the text and upper-cases it byte by byte, casting to unsigned char before std::toupper. A
// keyword typed in lower case or with blanks around it is thus suggested; an empty result means no
// keyword matches even then.
std::string suggestSlotKeyword(std::string_view text) {
    std::string upper(trimmed(text));
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const EquipSlot slot = slotFromKeyword(upper);
    return slot == noSlot ? std::string() : std::string(slotKeywords[static_cast<std::size_t>(slot)]);
}

RuleReport::RuleReport(std::string fileName, TableCounts counts)
    : file_(std::move(fileName)), counts_(counts) {}

// A column of 0 or below means none, and the finding is left without one.
void RuleReport::add(Severity severity, std::int64_t line, std::int64_t column,
                     std::string message, std::string hint) {
    Finding finding{severity, file_, line, std::nullopt, std::move(message), std::move(hint)};
    if (column > 0) finding.column = column;
    findings_.push_back(std::move(finding));
}

void RuleReport::header(std::string_view text, bool endedWithLineBreak) {
    // An empty first line that ended with a break still counts as a header.
    sawHeader_ = !text.empty() || endedWithLineBreak;
    headerEnded_ = endedWithLineBreak;
    // Without a break this line is all the file holds, so no rule follows and the header-as-rule
    // check is skipped.
    if (!endedWithLineBreak) {
        if (text.empty()) {
            add(Severity::warning, 1, 0, "the rule file is empty, so no rule is read",
                "write a header line, then one rule per line, each line ending with a line break");
        } else {
            add(Severity::error, 1, 0,
                "the file has a single line without a line break; it is read as the header and no "
                "rule is read",
                "add a line break after the header, then one rule per line");
        }
        return;
    }
    std::vector<std::string_view> fields;
    cutFields(text, fields, ruleColumnCount);
    // Only a first line with a full rule's count of fields and a known slot keyword is taken for a
    // rule.
    if (fields.size() >= ruleColumnCount && slotFromKeyword(fields[slotColumn]) != noSlot) {
        add(Severity::warning, 1, 0,
            "line 1 holds a rule, but the first line is always skipped as the header",
            "insert a header line above it, e.g. name,items,slot,note,battler set,layer,note,hero "
            "battler sets");
    }
}

std::string RuleReport::dropCause(const RowEvent& event, const RuleViolation& v) const {
    switch (v.check) {
        // `value` is the row's field count and `bound` the least a rule needs; a count of 1 takes
        // the singular "field".
        case RuleCheck::enoughFields:
            return "the row has " + std::to_string(v.value) +
                   (v.value == 1 ? " field" : " fields") + "; a rule needs at least " +
                   std::to_string(v.bound) + " (the hero battler sets are the 8th)";
        case RuleCheck::slotKnown: {
            const std::string_view text = event.fields[slotColumn];
            const std::string suggestion = suggestSlotKeyword(text);
            return "slot " + inQuotes(text) + " is not a slot keyword" +
                   (suggestion.empty() ? " (use " + keywordList() + ")"
                                       : " (did you mean " + inQuotes(suggestion) + "?)");
        }
        case RuleCheck::paintBattlerSetNotNegative:
            return "battler set to paint " + std::to_string(v.value) + " is below 0";
        case RuleCheck::paintBattlerSetWithinCount:
            return "battler set to paint " + std::to_string(v.value) +
                   " is above the battler set count " + std::to_string(v.bound);
        case RuleCheck::heroBattlerSetsNotEmpty: return "no hero battler set";
        case RuleCheck::heroBattlerSetsWithinRange:
            // One check covers both ends: a negative value is below 0, and any other failing value
            // is above the count in `bound`.
            return "hero battler set " + std::to_string(v.value) +
                   (v.value < 0 ? " is below 0" : " is above the battler set count " +
                                                      std::to_string(v.bound));
        case RuleCheck::itemIdsNotEmpty: return "no item id";
        case RuleCheck::itemIdsWithinRange:
            return "item id " + std::to_string(v.value) +
                   (v.value < 0 ? " is below 0"
                                : " is above the item count " + std::to_string(v.bound));
    }
    // Reached only for a check value outside the cases listed above.
    return "a check failed";
}

void RuleReport::row(const RowEvent& event) {
    RowReport report{event.line, event.outcome, {}};
    switch (event.outcome) {
        case RowOutcome::stored:
            report.reason = "stored";
            // Lines are kept per stored rule so that a later duplicate can name the line that
            // first gave it.
            lines_[event.storedRule].push_back(event.line);
            break;
        case RowOutcome::duplicate: {
            auto& lines = lines_[event.storedRule];
            // front() is the first line recorded for this rule; the duplicate's line goes after
            // it, so a third copy names that same first line.
            report.reason = "same rule as line " + std::to_string(lines.front());
            lines.push_back(event.line);
            add(Severity::warning, event.line, 0,
                "the row gives the same rule as line " + std::to_string(lines.front()) +
                    ", so it changes nothing",
                "remove one of the two rows (columns 0, 3, 6 and those after 7 are not read)");
            break;
        }
        case RowOutcome::dropped: {
            // When no violation is returned, the drop is put down to too few fields.
            const RuleViolation v =
                rowViolation(event, counts_).value_or(RuleViolation{RuleCheck::enoughFields});
            const std::string cause = dropCause(event, v);
            report.reason = "dropped: " + cause;
            // The column stays 0 for a field-count problem, where no single field can be pointed
            // at.
            std::int64_t column = 0;
            std::string hint;
            switch (v.check) {
                case RuleCheck::enoughFields:
                    hint = "write eight comma-separated fields: name, item ids, slot, note, "
                           "battler set to paint, layer, note, hero battler sets";
                    break;
                case RuleCheck::slotKnown: {
                    column = columnOf(event, slotColumn);
                    const std::string suggestion = suggestSlotKeyword(event.fields[slotColumn]);
                    hint = suggestion.empty()
                               ? "write one of " + keywordList() + ", in upper case"
                               : "write " + suggestion +
                                     " exactly: upper case, nothing before or after it";
                    break;
                }
                case RuleCheck::paintBattlerSetNotNegative:
                case RuleCheck::paintBattlerSetWithinCount:
                case RuleCheck::heroBattlerSetsNotEmpty:
                case RuleCheck::heroBattlerSetsWithinRange:
                    // The two hero checks point at the hero list, the two paint checks at the
                    // battler set to paint.
                    column = columnOf(event, v.check == RuleCheck::heroBattlerSetsWithinRange ||
                                                     v.check == RuleCheck::heroBattlerSetsNotEmpty
                                                 ? heroBattlerSetsColumn
                                                 : paintBattlerSetColumn);
                    hint = "use battler set ids from 0 to " + std::to_string(counts_.battlerSets);
                    break;
                case RuleCheck::itemIdsNotEmpty:
                case RuleCheck::itemIdsWithinRange:
                    column = columnOf(event, itemIdsColumn);
                    hint = "use item ids from 0 to " + std::to_string(counts_.items);
                    break;
            }
            add(Severity::error, event.line, column,
                cause + "; the row is dropped", hint);
            break;
        }
        case RowOutcome::notRead:
            report.reason = "not read: the last line has no line break";
            add(Severity::error, event.line, 0,
                "the last line has no line break, so it is not read",
                "add a line break at the end of the file");
            break;
    }
    rows_.push_back(std::move(report));
    // A row left unread gets only the missing-line-break error; every other outcome, a dropped row
    // included, is linted.
    if (event.outcome != RowOutcome::notRead) lintRow(event);
}

void RuleReport::lintRow(const RowEvent& event) {
    const std::size_t count = event.fields.size();
    const auto semicolons = std::count(event.text.begin(), event.text.end(), ';');
    // Seven semicolons in a comma-free row would give eight cells if ';' were the separator, so
    // that many or more is taken for a file saved with ';' between fields.
    if (count == 1 && semicolons + 1 >= static_cast<long>(ruleColumnCount)) {
        add(Severity::warning, event.line, 1,
            "the row has no commas but " + std::to_string(semicolons) +
                " semicolons: it looks like a spreadsheet saved with ';' as the field separator",
            "save the file as comma-separated values: ',' between fields, ';' only between ids");
    }
    // A double quote does not protect a comma: a quoted field that holds one is split in two.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::string_view field = event.fields[i];
        // Only a field that opens a quote without closing it starts a search; a lone '"' counts as
        // opening, since it fails the size check.
        if (field.empty() || field.front() != '"' || (field.size() > 1 && field.back() == '"'))
            continue;
        // The first later field that ends in a quote closes the span, and the shift is the number
        // of fields the commas cut off: "1,4" cut into "1 and 4" moves every later column one
        // place. When no field closes it, nothing is reported.
        for (std::size_t j = i + 1; j < count; ++j) {
            const std::string_view later = event.fields[j];
            if (!later.empty() && later.back() == '"') {
                add(Severity::warning, event.line, columnOf(event, i),
                    "a double-quoted field holds a comma; commas always separate fields, so every "
                    "column after it moves " + std::to_string(j - i) +
                        (j - i == 1 ? " place" : " places") + " to the right",
                    "separate ids with ';' instead of ','");
                // Scanning resumes after the closing field, so one quoted span gives one finding
                // however many commas it holds.
                i = j;
                break;
            }
        }
    }
    // The column lints index fields by position, so a shorter row has no such fields to read.
    if (count < ruleColumnCount) return;
    lintIdList(event, itemIdsColumn, "item id");
    lintIdList(event, heroBattlerSetsColumn, "hero battler set");
    lintNumber(event, paintBattlerSetColumn, "battler set to paint");
    lintNumber(event, layerColumn, "layer");
}

void RuleReport::lintNumber(const RowEvent& event, std::size_t column, const char* what) {
    const std::string_view text = event.fields[column];
    const NumberReading reading = readNumber(text);
    std::string problem;
    // Only the first problem, in the order no digits, out of range, trailing text, is reported;
    // blanks after the digits are not counted as text.
    if (!reading.hasDigits) {
        if (trimmed(text).empty()) {
            problem = std::string("the ") + what + " is empty and reads as 0";
        } else {
            problem = std::string("the ") + what + " " + inQuotes(text) +
                      " does not start with digits and reads as 0";
        }
    } else if (reading.saturated) {
        problem = std::string("the ") + what + " " + inQuotes(text) +
                  " lies outside the 32-bit range and reads as " + std::to_string(reading.value);
    } else if (!trimmed(text.substr(reading.end)).empty()) {
        problem = std::string("the ") + what + " " + inQuotes(text) +
                  " has text after its digits, which is ignored: it reads as " +
                  std::to_string(reading.value);
    }
    if (!problem.empty())
        add(Severity::warning, event.line, columnOf(event, column), problem,
            "write the number alone, digits only (a leading '-' for negative layers)");
}

void RuleReport::lintIdList(const RowEvent& event, std::size_t column, const char* what) {
    const std::string_view whole = event.fields[column];
    // Warns when the field opens with '"' and does not end with a second '"'; a field of a single
    // quote counts too.
    if (!whole.empty() && whole.front() == '"' && (whole.size() < 2 || whole.back() != '"')) {
        add(Severity::warning, event.line, columnOf(event, column),
            std::string("the ") + nameOf(column) + " " + inQuotes(whole) +
                " open a double quote that does not close at the end of the field; its last "
                "character is dropped all the same",
            "close the quote at the end of the field, or leave the quotes out");
    }
    const std::string_view body = idListBody(whole);
    // A blank body gives only this warning; its pieces are not looked at.
    if (trimmed(body).empty()) {
        add(Severity::warning, event.line, columnOf(event, column),
            std::string("the ") + nameOf(column) + " field is empty, which reads as " + what + " 0",
            std::string("write the ids, separated by ';'; write 0 if ") + what + " 0 is meant");
        return;
    }
    bool reportedEmptyPiece = false;
    // The first malformed piece is told; the rest are counted, so that a field of millions of
    // pieces gives one finding, not millions.
    std::size_t malformedPieces = 0;
    std::string firstMalformed;
    forEachIdPiece(body, [&](std::string_view piece) {
        const NumberReading reading = readNumber(piece);
        // The empty-piece warning is given once per field, however many empty pieces the field
        // holds.
        if (trimmed(piece).empty()) {
            if (!reportedEmptyPiece)
                add(Severity::warning, event.line, columnOf(event, column),
                    std::string("the ") + nameOf(column) + " " + inQuotes(whole) +
                        " hold an empty piece between semicolons, which reads as " + what + " 0",
                    "remove the stray ';'");
            reportedEmptyPiece = true;
        } else if (!reading.hasDigits || reading.saturated ||
                   !trimmed(piece.substr(reading.end)).empty()) {
            // Only the first malformed piece is described; three malformed pieces give its message
            // followed by "(and 2 more malformed pieces in this field)".
            if (malformedPieces++ == 0)
                firstMalformed = std::string("the ") + what + " " + inQuotes(piece) +
                                 (!reading.hasDigits ? " does not start with digits"
                                  : reading.saturated ? " lies outside the 32-bit range"
                                                      : " has text after its digits") +
                                 " and reads as " + std::to_string(reading.value);
        }
    });
    if (malformedPieces > 1)
        firstMalformed += " (and " + std::to_string(malformedPieces - 1) +
                          " more malformed pieces in this field)";
    if (malformedPieces > 0)
        add(Severity::warning, event.line, columnOf(event, column), firstMalformed,
            "write ids as plain numbers separated by ';'");
}

}  // namespace vestaro::tool
