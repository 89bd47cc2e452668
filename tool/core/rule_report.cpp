#include "core/rule_report.h"

#include <utility>

#include "printable_text.h"
#include "rules/row_reader.h"

namespace vestaro::tool {
namespace {

// Header titles are shown up to this many characters, for this many columns.
constexpr std::size_t headerTitleLimit = 40;
constexpr std::size_t headerColumnLimit = 64;

}  // namespace

RuleReport::RuleReport(std::string fileName, TableCounts counts, ShapeFinding shape,
                       FindingList& findings, RowSink* rows, const GameFacts* facts)
    : context_{std::move(fileName), counts, facts, {}}, shape_(shape), findings_(findings), runs_(rows) {
    if (shape_.shape != FileShape::plain) findings_.add(shapeFinding(shape_, context_.file));
}

template <typename Word>
void RuleReport::tell(const FindingKind& kind, Word word) {
    const std::string code(kind.code);
    if (findings_.onlyCounts(code)) findings_.countFolded(code, kind.severity);
    else findings_.add(word());
}

void RuleReport::header(std::string_view text, bool endedWithLineBreak) {
    std::vector<std::string_view> fields;
    cutFields(text, fields, headerColumnLimit);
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
    ++rowCount_;
    RowFate fate = classifyRow(event, shape_.shape, context_.counts, context_.facts);
    noteLines(event, fate);
    tellFindings(event, fate);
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
