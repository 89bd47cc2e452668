#include "core/rule_report.h"

#include <utility>

#include "printable_text.h"
#include "rules/row_reader.h"

namespace vestaro::tool {
namespace {

// Header titles are shown up to this many characters, for this many columns.
constexpr std::size_t headerTitleLimit = 40;
constexpr std::size_t headerColumnLimit = 64;

// A split row's fate: the split explains it, told once for the file and not for the row.
RowFate splitFate(RowOutcome outcome) {
    RowFate fate;
    fate.outcome = outcome;
    fate.cause = &codes::splitLists;
    return fate;
}

}  // namespace

RuleReport::RuleReport(std::string fileName, TableCounts counts, ShapeFinding shape, RowSink* rows,
                       const GameFacts* facts)
    : context_{std::move(fileName), counts, facts, {}}, shape_(shape), runs_(rows) {
    if (shape_.shape != FileShape::plain) findings_.add(shapeFinding(shape_, context_.file));
}

template <typename Word>
void RuleReport::tell(const FindingKind& kind, Word word) {
    if (!findings_.countedOnly(kind)) findings_.add(word());
}

void RuleReport::header(std::string_view text, bool endedWithLineBreak) {
    std::vector<std::string_view> fields;
    cutFields(text, fields, headerColumnLimit);
    meantColumns_ = meantColumnCount(fields);
    for (std::string_view title : fields) {
        if (context_.headerNames.empty() && title.substr(0, 3) == "\xEF\xBB\xBF") title.remove_prefix(3);
        context_.headerNames.emplace_back(
            common::firstCharacters(common::printable(trimmed(title)), headerTitleLimit));
    }
    if (shape_.shape == FileShape::utf16 || shape_.shape == FileShape::crOnlyLineEnds) return;
    const FindingKind* kind = nullptr;
    if (!endedWithLineBreak) kind = text.empty() ? &codes::emptyRuleFile : &codes::onlyHeaderWithoutBreak;
    else if (fields.size() >= ruleColumnCount && slotFromKeyword(fields[slotColumn]) != noSlot)
        kind = &codes::headerIsRule;
    if (kind != nullptr) findings_.add(headerFinding(context_, *kind));
}

void RuleReport::row(const RowEvent& event) {
    // UTF-16's last line break leaves its zero byte behind as a line of its own: not a row.
    if (shape_.shape == FileShape::utf16 && event.outcome == RowOutcome::notRead &&
        event.text == std::string_view("\0", 1))
        return;
    ++rowCount_;
    RowFate fate = classifyRow(event, shape_.shape, context_.counts, context_.facts);
    noteLines(event, fate);
    const RowAsMeant meant = readRowAsMeant(event, shape_, fate.quotedComma.has_value(), meantColumns_);
    if (meant.verdict == SplitVerdict::whole) {
        tellFindings(event, fate);
    } else {
        // A row whose id lists were split into cells of their own is told by that cause, once for
        // the file; what it says as it was meant, put together, is told as for any row.
        noteSplit(event, meant);
        // Read as it stands, as it may well have been meant: its own mistakes are told too.
        if (meant.mayBeNotes) tellFindings(event, fate);
        fate = splitFate(fate.outcome);
        fate.splitMayBeNotes = meant.mayBeNotes;
        if (meant.verdict == SplitVerdict::rejoined) tellAsMeant(event, meant.text);
    }
    if (runs_.joins(event.line, fate.outcome, fate.cause)) runs_.join(event.line);
    else if (runs_.listening())
        runs_.start(event.line, fate.outcome, fate.cause, fateReason(context_, event, fate));
}

// The rows that gave each stored rule; a duplicate learns the row it repeats.
void RuleReport::noteLines(const RowEvent& event, RowFate& fate) {
    if (event.outcome != RowOutcome::stored && event.outcome != RowOutcome::duplicate) return;
    RuleLines& lines = lines_[event.storedRule];
    if (event.outcome == RowOutcome::stored) lines.paintReadFromText = fate.paintReadFromText;
    else fate.sameAsLine = lines.first;
    if (lines.count == 0) lines.first = event.line;
    else if (lines.later.size() + 1 < RuleLines::listed) lines.later.push_back(event.line);
    ++lines.count;
}

void RuleReport::tellFindings(const RowEvent& event, const RowFate& fate) {
    if (fate.quotedComma && fate.quotedComma->inText) gatherShifted(event, *fate.quotedComma);
    if (fate.quotedComma && !fate.quotedComma->inText)
        tell(codes::quotedCommaInIds,
             [&] { return quotedIdsFinding(context_, event, *fate.quotedComma, fate.outcome); });
    for (const RowProblem& problem : fate.problems)
        tell(kindOf(problem), [&] { return problemFinding(context_, event, problem); });
    if (fate.causeTold) tell(*fate.cause, [&] { return causeFinding(context_, event, fate); });
}

void RuleReport::gatherShifted(const RowEvent& event, const QuotedComma& comma) {
    if (!shifted_) shifted_ = shiftedRowsFrom(context_, event, comma);
    if (shifted_->count++ < static_cast<std::int64_t>(ShiftedRows::linesNamed))
        shifted_->lines.push_back(event.line);
}

// A split row, counted and named for the finding told once for the file.
void RuleReport::noteSplit(const RowEvent& event, const RowAsMeant& meant) {
    if (!split_) {
        split_.emplace();
        split_->first.line = event.line;
        RowPlace where = rowPlace(event, std::nullopt, 0, context_.headerNames);
        split_->first.column = where.column;
        split_->first.place = std::move(where.place);
    }
    SplitRows& rows = *split_;
    if (rows.count++ < static_cast<std::int64_t>(SplitRows::linesNamed)) rows.lines.push_back(event.line);
    if (event.outcome == RowOutcome::dropped &&
        rows.dropped++ < static_cast<std::int64_t>(SplitRows::linesNamed))
        rows.droppedLines.push_back(event.line);
    if (meant.mayBeNotes && rows.mayBeNotes++ < static_cast<std::int64_t>(SplitRows::linesNamed))
        rows.mayBeNotesLines.push_back(event.line);
    else if (meant.verdict == SplitVerdict::uncertain && !meant.mayBeNotes &&
             rows.uncertain++ < static_cast<std::int64_t>(SplitRows::linesNamed))
        rows.uncertainLines.push_back(event.line);
    splitLines_.insert(event.line);
}

// The row put together again, read as the loader reads a row: its own mistakes are still the
// maker's to hear of.
void RuleReport::tellAsMeant(const RowEvent& event, const std::string& text) {
    std::vector<std::string_view> fields;
    cutFields(text, fields, keptFieldCount);
    const WardrobeRule rule = ruleFromFields(fields);
    const bool passes = passesChecks(rule, context_.counts);
    if (passes) meantRules_.emplace_back(event.line, rule);
    RowEvent meant = event;
    meant.text = text;
    meant.fields = fields;
    meant.fieldCount = fields.size();
    meant.outcome = passes ? RowOutcome::stored : RowOutcome::dropped;
    meant.candidate = &rule;
    meant.storedRule = nullptr;
    tellFindings(meant, classifyRow(meant, FileShape::plain, context_.counts, context_.facts));
}

Finding RuleReport::splitRowsFinding(const std::string& losers) const {
    return tool::splitRowsFinding(context_, *split_, losers);
}

void RuleReport::finish() {
    runs_.flush();
    if (!shifted_) return;
    // The cause of shifted columns, told once at its first row with the others named or counted.
    findings_.add(shiftedRowsFinding(context_, *shifted_));
    shifted_.reset();
}

const RuleLines* RuleReport::linesOf(const WardrobeRule& rule) const {
    const auto found = lines_.find(&rule);
    return found == lines_.end() ? nullptr : &found->second;
}

}  // namespace vestaro::tool
