#include "core/rule_report.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/finding_codes.h"
#include "printable_text.h"
#include "core/rule_violation.h"
#include "rules/equip_slot.h"
#include "rules/id_list.h"
#include "rules/number_conversion.h"
#include "rules/row_reader.h"

namespace vestaro::tool {
namespace {

using common::characterCount;
using common::firstCharacters;
using common::printable;

// Texts longer than this are quoted by their start and their length, so that a field of a huge
// line does not become a huge message.
constexpr std::size_t quotedTextLimit = 80;
// How much of a row is quoted around the field a finding points at, in bytes each side.
constexpr std::size_t rowContext = 40;
constexpr std::size_t rowQuoteLimit = 120;
// Header titles are shown up to this many characters, for this many columns.
constexpr std::size_t headerTitleLimit = 40;
constexpr std::size_t headerColumnLimit = 64;
// Rows of a shifted-columns cause named in its finding; the others are counted.
constexpr std::size_t spreadLinesNamed = 5;

std::string inQuotes(std::string_view text) {
    const std::size_t size = text.size();
    if (size > quotedTextLimit) text = text.substr(0, quotedTextLimit - 20);
    std::string out = "\"";
    for (const char c : printable(text)) {
        if (c == '"') out += "\\\"";
        else out += c;
    }
    if (size > text.size()) return out + "...\" (" + std::to_string(size) + " bytes)";
    return out + '"';
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string keywordList() {
    std::string list;
    for (std::size_t slot = 1; slot < slotKeywords.size(); ++slot) {
        if (slot > 1) list += slot + 1 == slotKeywords.size() ? " or " : ", ";
        list += slotKeywords[slot];
    }
    return list;
}

// The byte offset at which a field starts within its line.
std::size_t offsetOf(const RowEvent& event, std::size_t field) {
    return static_cast<std::size_t>(event.fields[field].data() - event.text.data());
}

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

bool isTextColumn(std::size_t column) {
    return column != itemIdsColumn && column != slotColumn && column != paintBattlerSetColumn &&
           column != layerColumn && column != heroBattlerSetsColumn;
}

// Backs off to the start of a UTF-8 character, so that a quoted piece of a row does not begin in
// the middle of one.
std::size_t characterStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

const char* shapeCause(FileShape shape) {
    switch (shape) {
        case FileShape::utf16: return "the file is UTF-16 text";
        case FileShape::crOnlyLineEnds: return "lines end with CR alone";
        case FileShape::tabSeparated: return "the fields are separated by tabs";
        case FileShape::semicolonSeparated: return "the fields are separated by ';'";
        case FileShape::everyCellQuoted: return "every cell is in double quotes";
        case FileShape::plain: break;
    }
    return "";
}

std::string_view shapeCode(FileShape shape) {
    switch (shape) {
        case FileShape::utf16: return codes::utf16.code;
        case FileShape::crOnlyLineEnds: return codes::crOnlyLineEnds.code;
        case FileShape::tabSeparated: return codes::tabSeparated.code;
        case FileShape::semicolonSeparated: return codes::semicolonSeparated.code;
        case FileShape::everyCellQuoted: return codes::everyCellQuoted.code;
        case FileShape::plain: break;
    }
    return {};
}

// Shapes that leave no row readable: every row finding is theirs.
bool spoilsEveryRow(FileShape shape) {
    return shape == FileShape::utf16 || shape == FileShape::crOnlyLineEnds ||
           shape == FileShape::tabSeparated || shape == FileShape::semicolonSeparated;
}

const std::string saveAsCsv =
    "in the spreadsheet, use Save As and choose \"CSV UTF-8 (comma-separated)\" (or \"Text CSV\" "
    "with ',' as the field separator, no text delimiter, UTF-8), then check again";

Finding shapeFinding(const ShapeFinding& shape, const std::string& file) {
    Finding finding;
    finding.code = std::string(shapeCode(shape.shape));
    finding.severity = Severity::error;
    finding.file = file;
    finding.hint = saveAsCsv;
    switch (shape.shape) {
        case FileShape::utf16:
            finding.message = std::string("the file is UTF-16 text (") +
                              (shape.bigEndian ? "big-endian" : "little-endian") +
                              (shape.byteOrderMark ? ", with a byte order mark" : "") +
                              "), as spreadsheets save \"Unicode text\": the plug-in reads bytes, "
                              "so every character carries a zero byte and no row is read as a rule";
            break;
        case FileShape::crOnlyLineEnds:
            finding.message = "the lines end with a carriage return (CR) alone, as older Mac "
                              "spreadsheets save them: the plug-in ends a line only at a line feed "
                              "(LF), so the whole file is one line, the header, and no rule is read";
            break;
        case FileShape::tabSeparated:
            finding.message = "the fields are separated by tabs, as spreadsheets save \"Text "
                              "(tab-delimited)\": the plug-in cuts fields only at commas, so every "
                              "row is one field and no row is read as a rule";
            break;
        case FileShape::semicolonSeparated:
            finding.message = "the fields are separated by ';', as spreadsheets in many languages "
                              "save CSV: the plug-in cuts fields only at commas, so every row is one "
                              "field and no row is read as a rule (';' separates ids within a "
                              "field)";
            finding.hint = "in the spreadsheet, save as CSV with ',' as the field separator (in "
                           "LibreOffice: Save As, Text CSV, \"Edit filter settings\", field "
                           "delimiter ','); keep ';' only between ids";
            break;
        case FileShape::everyCellQuoted:
            finding.message = "every cell is in double quotes, as some spreadsheets export CSV: "
                              "the plug-in keeps the quotes, so no slot reads as a keyword "
                              "(\"\"HELMET\"\" is not HELMET) and every row is dropped";
            finding.hint = "save again without quotes around cells (in LibreOffice: Text CSV, "
                           "\"Edit filter settings\", untick \"Quote all text cells\" and clear "
                           "\"String delimiter\"); quotes are only needed around id lists, if at "
                           "all";
            break;
        case FileShape::plain: break;
    }
    return finding;
}


std::string_view dropCode(RuleCheck check) {
    switch (check) {
        case RuleCheck::lineShortEnough: return codes::lineTooLong.code;
        case RuleCheck::enoughFields: return codes::tooFewFields.code;
        case RuleCheck::slotKnown: return codes::unknownSlot.code;
        case RuleCheck::paintBattlerSetNotNegative:
        case RuleCheck::paintBattlerSetWithinCount: return codes::paintOutOfRange.code;
        case RuleCheck::heroBattlerSetsNotEmpty:
        case RuleCheck::heroBattlerSetsWithinRange: return codes::heroSetOutOfRange.code;
        case RuleCheck::itemIdsNotEmpty:
        case RuleCheck::itemIdsWithinRange: return codes::itemOutOfRange.code;
    }
    return {};
}

}  // namespace

std::string suggestSlotKeyword(std::string_view text) {
    std::string upper(trimmed(text));
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const EquipSlot slot = slotFromKeyword(upper);
    return slot == noSlot ? std::string() : std::string(slotKeywords[static_cast<std::size_t>(slot)]);
}

std::string spreadsheetColumnName(std::size_t field) {
    std::string name;
    for (std::size_t n = field + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

RuleReport::RuleReport(std::string fileName, TableCounts counts, ShapeFinding shape,
                       FindingList& findings, RowSink* rows, const GameFacts* facts)
    : file_(std::move(fileName)), counts_(counts), shape_(shape), findings_(findings),
      rows_(rows), facts_(facts) {
    if (shape_.shape != FileShape::plain) findings_.add(shapeFinding(shape_, file_));
}

void RuleReport::add(std::string_view code, const RowEvent* event,
                     std::optional<std::size_t> field, std::string message, std::string hint,
                     std::size_t lastField) {
    findings_.add(makeFinding(code, event, field, std::move(message), std::move(hint), lastField));
}

Finding RuleReport::makeFinding(std::string_view code, const RowEvent* event,
                                std::optional<std::size_t> field, std::string message,
                                std::string hint, std::size_t lastField) const {
    Finding finding;
    finding.code = std::string(code);
    const FindingKind* kind = findingKind(code);
    finding.severity = kind != nullptr ? kind->severity : Severity::warning;
    finding.file = file_;
    finding.message = std::move(message);
    finding.hint = std::move(hint);
    if (event == nullptr) {
        finding.line = 1;
        finding.subjects.ruleLine = 1;
        return finding;
    }
    finding.line = event->line;
    finding.subjects.ruleLine = event->line;
    // The row, quoted around the field, with a marker under the field.
    const std::string_view text = event->text;
    std::size_t fieldStart = 0;
    std::size_t fieldSize = 0;
    if (field && *field < event->fields.size()) {
        fieldStart = offsetOf(*event, *field);
        const std::size_t last = std::clamp(lastField, *field, event->fields.size() - 1);
        fieldSize = offsetOf(*event, last) + event->fields[last].size() - fieldStart;
        finding.column = static_cast<std::int64_t>(fieldStart) + 1;
    }
    const std::size_t from = characterStart(text, fieldStart > rowContext ? fieldStart - rowContext : 0);
    const std::size_t to = characterStart(
        text, std::min({text.size(), fieldStart + fieldSize + rowContext, from + rowQuoteLimit}));
    SpreadsheetPlace place;
    const std::string before = (from > 0 ? "..." : "") + printable(text.substr(from, fieldStart - from));
    place.row = before + printable(text.substr(fieldStart, to > fieldStart ? to - fieldStart : 0)) +
                (to < text.size() ? "..." : "");
    if (finding.column) {
        place.column = *field;
        if (*field < headerNames_.size()) place.header = headerNames_[*field];
        place.markerStart = characterCount(before);
        const std::size_t shown = std::min(fieldSize, to > fieldStart ? to - fieldStart : 0);
        place.markerWidth = std::max<std::size_t>(1, characterCount(printable(text.substr(fieldStart, shown))));
    }
    finding.place = std::move(place);
    return finding;
}

void RuleReport::header(std::string_view text, bool endedWithLineBreak) {
    std::vector<std::string_view> fields;
    cutFields(text, fields, headerColumnLimit);
    for (std::string_view title : fields) {
        if (headerNames_.empty() && title.substr(0, 3) == "\xEF\xBB\xBF") title.remove_prefix(3);
        headerNames_.emplace_back(firstCharacters(printable(trimmed(title)), headerTitleLimit));
    }
    if (shape_.shape == FileShape::utf16 || shape_.shape == FileShape::crOnlyLineEnds) return;
    if (!endedWithLineBreak) {
        if (text.empty()) {
            add(codes::emptyRuleFile.code, nullptr, std::nullopt,
                "the rule file is empty, so no rule is read",
                "write a header line, then one rule per line, each line ending with a line break");
        } else {
            add(codes::onlyHeaderWithoutBreak.code, nullptr, std::nullopt,
                "the file has a single line without a line break; it is read as the header and no "
                "rule is read",
                "add a line break after the header, then one rule per line");
        }
        return;
    }
    if (fields.size() >= ruleColumnCount && slotFromKeyword(fields[slotColumn]) != noSlot) {
        add(codes::headerIsRule.code, nullptr, std::nullopt,
            "line 1 holds a rule, but the first line is always skipped as the header",
            "insert a header line above it, e.g. name,items,slot,note,battler set,layer,note,hero "
            "battler sets");
    }
}

std::string RuleReport::dropCause(const RowEvent& event, const RuleViolation& v) const {
    switch (v.check) {
        case RuleCheck::lineShortEnough:
            return "the line is longer than " + std::to_string(v.bound) +
                   " bytes, more than any rule needs, so the plug-in reads past it";
        case RuleCheck::enoughFields:
            if (v.value == 0) return "the row is empty";
            if (std::all_of(event.fields.begin(), event.fields.end(),
                            [](std::string_view field) { return field.empty(); }))
                return "the row's cells are all empty (" + std::to_string(v.value) +
                       (v.value == 1 ? " cell)" : " cells)");
            return "the row has " + std::to_string(v.value) +
                   (v.value == 1 ? " field" : " fields") + "; a rule needs at least " +
                   std::to_string(v.bound) + " (the hero battler sets are the 8th, column H)";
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
            return "hero battler set " + std::to_string(v.value) +
                   (v.value < 0 ? " is below 0" : " is above the battler set count " +
                                                      std::to_string(v.bound));
        case RuleCheck::itemIdsNotEmpty: return "no item id";
        case RuleCheck::itemIdsWithinRange:
            return "item id " + std::to_string(v.value) +
                   (v.value < 0 ? " is below 0"
                                : " is above the item count " + std::to_string(v.bound));
    }
    return "a check failed";
}

std::optional<std::size_t> RuleReport::dropField(const RuleViolation& violation) {
    switch (violation.check) {
        case RuleCheck::lineShortEnough:
        case RuleCheck::enoughFields: return std::nullopt;
        case RuleCheck::slotKnown: return slotColumn;
        case RuleCheck::paintBattlerSetNotNegative:
        case RuleCheck::paintBattlerSetWithinCount: return paintBattlerSetColumn;
        case RuleCheck::heroBattlerSetsNotEmpty:
        case RuleCheck::heroBattlerSetsWithinRange: return heroBattlerSetsColumn;
        case RuleCheck::itemIdsNotEmpty:
        case RuleCheck::itemIdsWithinRange: return itemIdsColumn;
    }
    return std::nullopt;
}

std::string RuleReport::dropHint(const RowEvent& event, const RuleViolation& violation) const {
    switch (violation.check) {
        case RuleCheck::lineShortEnough: return "break the line into one row per rule";
        case RuleCheck::enoughFields:
            if (std::all_of(event.fields.begin(), event.fields.end(),
                            [](std::string_view field) { return field.empty(); }))
                return "delete the empty rows below the rules (select them in the spreadsheet, "
                       "Delete Rows), or write a rule on them";
            return "write eight comma-separated fields: name, item ids, slot, note, battler set to "
                   "paint, layer, note, hero battler sets";
        case RuleCheck::slotKnown: {
            const std::string suggestion = suggestSlotKeyword(event.fields[slotColumn]);
            return suggestion.empty() ? "write one of " + keywordList() + ", in upper case"
                                      : "write " + suggestion +
                                            " exactly: upper case, nothing before or after it";
        }
        case RuleCheck::paintBattlerSetNotNegative:
        case RuleCheck::paintBattlerSetWithinCount:
        case RuleCheck::heroBattlerSetsNotEmpty:
        case RuleCheck::heroBattlerSetsWithinRange:
            return "use battler set ids from 0 to " + std::to_string(counts_.battlerSets);
        case RuleCheck::itemIdsNotEmpty:
        case RuleCheck::itemIdsWithinRange:
            return "use item ids from 0 to " + std::to_string(counts_.items);
    }
    return {};
}


// A double quote does not protect a comma: a field that opens a quote and a later field that
// closes it were one cell in the spreadsheet. Gives the opening field and sets `endField`.
std::optional<std::size_t> RuleReport::quotedCommaSpan(const RowEvent& event,
                                                       std::size_t& endField) const {
    const std::size_t count = event.fields.size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::string_view field = event.fields[i];
        if (field.empty() || field.front() != '"' || (field.size() > 1 && field.back() == '"'))
            continue;
        for (std::size_t j = i + 1; j < count; ++j) {
            const std::string_view later = event.fields[j];
            if (!later.empty() && later.back() == '"') {
                endField = j;
                return i;
            }
        }
    }
    return std::nullopt;
}

bool RuleReport::explainedByShape(const RowEvent& event) const {
    if (spoilsEveryRow(shape_.shape)) return true;
    if (shape_.shape == FileShape::everyCellQuoted && event.fields.size() > slotColumn) {
        const std::string_view slot = event.fields[slotColumn];
        return !slot.empty() && slot.front() == '"';
    }
    return false;
}

RuleReport::RowFate RuleReport::fateOf(const RowEvent& event, bool& paintFromText) {
    switch (event.outcome) {
        case RowOutcome::stored: break;
        case RowOutcome::duplicate: break;
        case RowOutcome::notRead:
            if (!spoilsEveryRow(shape_.shape))
                add(codes::lastLineWithoutBreak.code, &event, std::nullopt,
                    "the last line has no line break, so it is not read",
                    "add a line break at the end of the file");
            return {RowOutcome::notRead, std::string(codes::lastLineWithoutBreak.code),
                    "not read: the last line has no line break"};
        case RowOutcome::dropped: break;
    }

    // A cause that explains the row: told once for the file, not again for the row.
    if (explainedByShape(event)) {
        if (event.outcome == RowOutcome::dropped)
            return {RowOutcome::dropped, std::string(shapeCode(shape_.shape)),
                    std::string("dropped: ") + shapeCause(shape_.shape)};
    } else {
        std::size_t endField = 0;
        const std::optional<std::size_t> opened = quotedCommaSpan(event, endField);
        if (opened) {
            const std::size_t shift = endField - *opened;
            const std::string places = std::to_string(shift) + (shift == 1 ? " place" : " places");
            if (isTextColumn(*opened)) {
                const std::string column = spreadsheetColumnName(*opened);
                if (!spread_) {
                    spread_.emplace();
                    const std::size_t start = offsetOf(event, *opened);
                    const std::size_t end = offsetOf(event, endField) + event.fields[endField].size();
                    std::string header;
                    if (*opened < headerNames_.size() && !headerNames_[*opened].empty())
                        header = " \"" + headerNames_[*opened] + "\"";
                    spread_->first = makeFinding(
                        codes::quotedCommaInText.code, &event, *opened,
                        "the text " + inQuotes(event.text.substr(start + 1, end - start - 2)) +
                            " in column " + column + header +
                            " holds a comma inside double quotes: the plug-in cuts fields at every "
                            "comma, quoted or not, so every column after it moves " + places +
                            " to the right",
                        "take the comma out of the text (quotes do not protect it), e.g. write "
                        "\"Red hat - big\" for \"Red hat, big\"",
                        endField);
                }
                ShiftedRows& spread = *spread_;
                if (spread.count++ < static_cast<std::int64_t>(spreadLinesNamed))
                    spread.lines.push_back(event.line);
                if (event.outcome == RowOutcome::dropped)
                    return {RowOutcome::dropped, std::string(codes::quotedCommaInText.code),
                            "dropped: a comma inside double quotes in column " + column +
                                " moves every column after it " + places + " to the right"};
            } else {
                add(codes::quotedCommaInIds.code, &event, *opened,
                    "the " + std::string(nameOf(*opened)) + " " +
                        inQuotes(event.text.substr(offsetOf(event, *opened),
                                                   offsetOf(event, endField) +
                                                       event.fields[endField].size() -
                                                       offsetOf(event, *opened))) +
                        " separate ids with a comma inside double quotes; commas always separate "
                        "fields, so every column after it moves " + places + " to the right" +
                        (event.outcome == RowOutcome::dropped ? " and the row is dropped" : ""),
                    "separate ids with ';' instead of ','", endField);
                if (event.outcome == RowOutcome::dropped)
                    return {RowOutcome::dropped, std::string(codes::quotedCommaInIds.code),
                            "dropped: a comma between quoted ids moves every column after it " +
                                places + " to the right"};
            }
            if (event.outcome == RowOutcome::duplicate)
                return {RowOutcome::duplicate, std::string(codes::duplicateRow.code), "same rule as an earlier row"};
            return {RowOutcome::stored, {}, "stored"};
        }
        lintRow(event, paintFromText);
    }

    if (event.outcome == RowOutcome::dropped) {
        const RuleViolation violation =
            rowViolation(event, counts_).value_or(RuleViolation{RuleCheck::enoughFields});
        const std::string_view code = dropCode(violation.check);
        // A row alike the rows before it, whose kind is folded already: counted, nothing built.
        if (const std::string codeText(code);
            run_ && run_->outcome == RowOutcome::dropped && run_->code == codeText &&
            run_->lastLine + 1 == event.line && !explainedByShape(event) &&
            findings_.onlyCounts(codeText)) {
            const FindingKind* kind = findingKind(code);
            findings_.countFolded(codeText, kind != nullptr ? kind->severity : Severity::warning);
            return {RowOutcome::dropped, codeText, {}};
        }
        const std::string cause = dropCause(event, violation);
        if (!explainedByShape(event))
            add(code, &event, dropField(violation), cause + "; the row is dropped",
                dropHint(event, violation));
        return {RowOutcome::dropped, std::string(code), "dropped: " + cause};
    }
    return {event.outcome, {}, {}};
}

void RuleReport::row(const RowEvent& event) {
    ++rowCount_;
    bool paintFromText = false;
    RowFate fate = fateOf(event, paintFromText);
    if (event.outcome == RowOutcome::stored || event.outcome == RowOutcome::duplicate) {
        RuleLines& lines = lines_[event.storedRule];
        if (event.outcome == RowOutcome::stored) {
            fate = {RowOutcome::stored, {}, "stored"};
            lines.paintReadFromText = paintFromText;
        } else {
            const std::int64_t first = lines.first;
            fate = {RowOutcome::duplicate, std::string(codes::duplicateRow.code),
                    "same rule as line " + std::to_string(first)};
            if (!explainedByShape(event))
                add(codes::duplicateRow.code, &event, std::nullopt,
                    "the row gives the same rule as line " + std::to_string(first) +
                        ", so it changes nothing",
                    "remove one of the two rows (columns A, D, G and those after H are not read)");
        }
        if (lines.count == 0) lines.first = event.line;
        else if (lines.later.size() + 1 < RuleLines::listed) lines.later.push_back(event.line);
        ++lines.count;
    }
    listRow(event.line, fate);
}

void RuleReport::listRow(std::int64_t line, const RowFate& fate) {
    if (rows_ == nullptr) return;
    if (run_ && run_->outcome == fate.outcome && run_->code == fate.code &&
        run_->lastLine + 1 == line) {
        if (run_->lastLine == run_->firstLine && !fate.code.empty()) {
            const FindingKind* kind = findingKind(fate.code);
            if (kind != nullptr) run_->reason = std::string(kind->title);
        }
        run_->lastLine = line;
        return;
    }
    flushRun();
    run_ = RowRun{line, line, fate.outcome, fate.code, fate.reason};
}

void RuleReport::flushRun() {
    if (run_ && rows_ != nullptr) rows_->rowRun(*run_);
    run_.reset();
}

void RuleReport::finish() {
    flushRun();
    if (!spread_) return;
    // The cause of shifted columns, told once at its first row with the others named or counted.
    Finding finding = std::move(spread_->first);
    if (spread_->count > 1) {
        finding.message += "; " + std::to_string(spread_->count) + " rows hold such a comma: lines ";
        for (std::size_t i = 0; i < spread_->lines.size(); ++i)
            finding.message += (i == 0 ? "" : ", ") + std::to_string(spread_->lines[i]);
        const std::int64_t unnamed = spread_->count - static_cast<std::int64_t>(spread_->lines.size());
        if (unnamed > 0) finding.message += " and " + std::to_string(unnamed) + " more";
    }
    findings_.add(std::move(finding));
    spread_.reset();
}

const RuleLines* RuleReport::linesOf(const WardrobeRule& rule) const {
    const auto found = lines_.find(&rule);
    return found == lines_.end() ? nullptr : &found->second;
}

void RuleReport::lintRow(const RowEvent& event, bool& paintFromText) {
    if (event.fields.size() < ruleColumnCount) return;
    lintIdList(event, itemIdsColumn, "item id");
    lintIdList(event, heroBattlerSetsColumn, "hero battler set");
    paintFromText = lintNumber(event, paintBattlerSetColumn, "battler set to paint");
    lintNumber(event, layerColumn, "layer");
    if (event.candidate != nullptr) lintItems(event);
}

bool RuleReport::lintNumber(const RowEvent& event, std::size_t column, const char* what) {
    const std::string_view text = event.fields[column];
    const NumberReading reading = readNumber(text);
    std::string problem;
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
    if (problem.empty()) return false;
    add(codes::numberNotPlain.code, &event, column, problem,
        "write the number alone, digits only (a leading '-' for negative layers)");
    return true;
}

void RuleReport::lintIdList(const RowEvent& event, std::size_t column, const char* what) {
    const std::string_view whole = event.fields[column];
    if (!whole.empty() && whole.front() == '"' && (whole.size() < 2 || whole.back() != '"')) {
        add(codes::unclosedQuote.code, &event, column,
            std::string("the ") + nameOf(column) + " " + inQuotes(whole) +
                " open a double quote that does not close at the end of the field; its last "
                "character is dropped all the same",
            "close the quote at the end of the field, or leave the quotes out");
        return;  // what the list then reads follows from the unclosed quote
    }
    const std::string_view body = idListBody(whole);
    if (trimmed(body).empty()) {
        add(codes::emptyIdList.code, &event, column,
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
        if (trimmed(piece).empty()) {
            if (!reportedEmptyPiece)
                add(codes::emptyIdPiece.code, &event, column,
                    std::string("the ") + nameOf(column) + " " + inQuotes(whole) +
                        " hold an empty piece between semicolons, which reads as " + what + " 0",
                    "remove the stray ';'");
            reportedEmptyPiece = true;
        } else if (!reading.hasDigits || reading.saturated ||
                   !trimmed(piece.substr(reading.end)).empty()) {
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
        add(codes::idNotPlain.code, &event, column, firstMalformed,
            "write ids as plain numbers separated by ';'");
}

void RuleReport::lintItems(const RowEvent& event) {
    if (facts_ == nullptr || event.outcome != RowOutcome::stored) return;
    const WardrobeRule& rule = *event.candidate;
    const std::string_view slot = slotKeywords[static_cast<std::size_t>(rule.slot)];
    if (facts_->itemsListed()) {
        // Item 0 is "nothing worn": it needs no entry.
        std::int64_t misfits = 0;
        std::int64_t unknown = 0;
        std::string firstMisfit;
        std::string firstUnknown;
        for (const std::int32_t id : rule.itemIds) {
            if (id == 0) continue;
            const GameFacts::Item* item = facts_->item(id);
            if (item == nullptr) {
                if (unknown++ == 0) firstUnknown = std::to_string(id);
            } else if (item->slot != noSlot && item->slot != rule.slot) {
                if (misfits++ == 0)
                    firstMisfit = "item " + itemText(facts_, id) + " is worn as " +
                                  std::string(slotKeywords[static_cast<std::size_t>(item->slot)]) +
                                  ", not as " + std::string(slot);
            }
        }
        const auto andMore = [](std::int64_t count) {
            return count > 1 ? " (and " + std::to_string(count - 1) + " more in this list)" : std::string();
        };
        if (misfits > 0)
            add(codes::itemNotForSlot.code, &event, itemIdsColumn,
                firstMisfit + andMore(misfits) + ", the slot of this rule, so the rule never matches it",
                "move the item to a rule for its slot, or correct the slot in column C");
        if (unknown > 0)
            add(codes::unknownItem.code, &event, itemIdsColumn,
                "item id " + firstUnknown + andMore(unknown) + " is not among the items game.json lists",
                "correct the id, or add the item to game.json's items");
    }
    if (facts_->heroesListed() &&
        std::none_of(rule.heroBattlerSets.begin(), rule.heroBattlerSets.end(),
                     [&](std::int32_t set) { return facts_->heroUses(set); }))
        add(codes::ruleNeverPaints.code, &event, heroBattlerSetsColumn,
            "no hero in game.json uses " +
                std::string(rule.heroBattlerSets.size() == 1 ? "hero battler set " : "any of the hero battler sets ") +
                inQuotes(event.fields[heroBattlerSetsColumn]) + ", so this rule never paints",
            "write the battler set ids of the heroes who wear the item in column H");
}

}  // namespace vestaro::tool
