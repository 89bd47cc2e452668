#include "check/rule_file_repair.h"

#include <algorithm>
#include <optional>
#include <set>

#include "check/plugin_line.h"
#include "check/repair_proof.h"
#include "check/spreadsheet_records.h"
#include "check/utf16_text.h"
#include "core/row_text.h"
#include "core/rule_file_look.h"
#include "core/split_lists.h"
#include "rules/equip_slot.h"
#include "rules/row_reader.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

// How the spreadsheet wrote the whole file, worked out once before any row is read.
struct SpreadsheetForm {
    std::vector<const FindingKind*> causes;  // the shapes undone, in the order they are undone
    char separator = ',';
    // The separator or the quoting is undone: every row and the header are written anew in the
    // plain form, a row the plug-in reads as meant too.
    bool reshapesCells = false;
    const FindingKind* rowCause = nullptr;  // what changed a row written anew that was not split
};

struct DecodedFile {
    std::string owned;
    std::string_view text;
    SpreadsheetForm form;
};

std::string_view sampleOf(std::string_view text) { return text.substr(0, std::min(text.size(), shapeSampleSize)); }

// Every CR that is not part of a CR LF becomes an LF: where CR alone ends lines, each one does.
std::string withLineFeeds(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == '\r' && (i + 1 == out.size() || out[i + 1] != '\n')) out[i] = '\n';
    return out;
}

// The file read the way the spreadsheet meant it: decoded, its line ends made LF, and its
// separator and quoting recognised in the text that gives.
DecodedFile decode(std::string_view bytes, const ShapeFinding& shape) {
    DecodedFile file;
    file.text = bytes;
    ShapeFinding inner = shape;
    if (shape.shape == FileShape::utf16) {
        file.owned = utf8FromUtf16(bytes, shape.bigEndian);
        file.text = file.owned;
        file.form.causes.push_back(&codes::utf16);
        inner = recogniseShape(sampleOf(file.text));
    }
    if (inner.shape == FileShape::crOnlyLineEnds) {
        std::string lineFeeds = withLineFeeds(file.text);
        file.owned = std::move(lineFeeds);
        file.text = file.owned;
        file.form.causes.push_back(&codes::crOnlyLineEnds);
        inner = recogniseShape(sampleOf(file.text));
    }
    SpreadsheetForm& form = file.form;
    form.rowCause = &codes::everyCellQuoted;
    if (inner.shape == FileShape::tabSeparated || inner.shape == FileShape::semicolonSeparated) {
        form.separator = inner.shape == FileShape::tabSeparated ? '\t' : ';';
        form.rowCause = shapeKind(inner.shape);
        form.causes.push_back(form.rowCause);
        form.reshapesCells = true;
    } else if (inner.shape == FileShape::everyCellQuoted) {
        form.causes.push_back(&codes::everyCellQuoted);
        form.reshapesCells = true;
    }
    return file;
}

std::vector<std::string_view> viewsOf(const std::vector<std::string>& cells) { return {cells.begin(), cells.end()}; }

// The cells a spreadsheet pads a row with at its end are no text of the row's; a rule's eight
// cells stay, an empty last one too.
std::vector<std::string> withoutPadding(std::vector<std::string> cells, std::size_t keep) {
    while (cells.size() > keep && cells.back().empty()) cells.pop_back();
    return cells;
}

std::vector<std::string> rowCells(std::vector<std::string> cells) {
    cells = withoutPadding(std::move(cells), ruleColumnCount);
    return cells.size() < ruleColumnCount ? withoutPadding(std::move(cells), 1) : cells;
}

std::string whyLeft(LeftReason reason, std::size_t column) {
    switch (reason) {
        case LeftReason::unclosedQuote:
            return "a double quote opens a cell and is never closed, so its cells are not certain: "
                   "close the quote or take it out in the spreadsheet";
        case LeftReason::lineBreakInCell:
            return "a cell holds a line break, which ends the row for the plug-in: take it out in the spreadsheet";
        case LeftReason::commaInCell:
            return "the cell in column " + spreadsheetColumnName(column) +
                   " holds a comma, which the plug-in cuts at even inside quotes: take it out in the spreadsheet" +
                   (isListColumn(column) ? " and put ';' between ids (" + std::string(codes::quotedCommaInIds.code) + ")"
                                         : " (" + std::string(codes::quotedCommaInText.code) + ")");
        case LeftReason::splitUncertain:
            return "an id list is split across cells, but not in a way the header shows: put each list "
                   "in one cell (1;4) in the spreadsheet (" + std::string(codes::splitLists.code) + ")";
        case LeftReason::notesOrSplit:
            return "the numbers past the header's columns may be notes or the rest of a split hero list (" +
                   std::string(codes::splitLists.code) +
                   "): put the list in one cell, or give the notes' column a title in the header";
        case LeftReason::readsOtherwise:
            return "a spreadsheet reads its quoted cells otherwise than the plug-in, which keeps the "
                   "quotes: mend the row in the spreadsheet";
        case LeftReason::alreadyCommaRule:
            return "it is a rule already, with ',' between its fields, and the plug-in reads it as it is";
        case LeftReason::unproven:
            return "written anew, it would not give the rule it means: mend the row in the spreadsheet";
    }
    return {};
}

class RepairBuilder {
public:
    RepairBuilder(const SpreadsheetForm& form, bool splitsShown, std::string_view usualEnding,
                  const std::set<std::int64_t>& unproven)
        : form_(form), splitsShown_(splitsShown), usualEnding_(usualEnding), unproven_(unproven) {}

    void header(const SpreadsheetRecord& record) {
        if (!record.unclosedQuote) meantColumns_ = meantColumnCount(viewsOf(record.cells));
        // A header the separator does not cut stays: it is one cell either way.
        if (!form_.reshapesCells || record.unclosedQuote || record.breakInCell || record.cells.size() < 2)
            return keep(record);
        write(record, headerLine(withoutPadding(record.cells, 0)), form_.rowCause);
    }

    void row(const SpreadsheetRecord& record) {
        if (record.unclosedQuote) return leave(record, LeftReason::unclosedQuote);
        if (record.breakInCell) return leave(record, LeftReason::lineBreakInCell);
        const PluginReading asIs = pluginReading(record.text);
        // A row of commas in a file of another separator: the plug-in reads a rule from it, and the
        // file's separator cuts no rule out of it (quotes around a list may cut it anywhere).
        if (form_.separator != ',' && asIs.isRule) {
            const std::optional<WardrobeRule> bySeparator = candidateOf(viewsOf(record.cells));
            if (!bySeparator || bySeparator->slot == noSlot) return leave(record, LeftReason::alreadyCommaRule);
        }

        const SplitReading split = readSplitLists(viewsOf(record.cells), meantColumns_, splitsShown_);
        if (split.verdict == SplitVerdict::uncertain) {
            if (!split.mayBeNotes) return leave(record, LeftReason::splitUncertain);
            return leave(record, LeftReason::notesOrSplit, 0,
                         {{"as notes past the header's columns", pluginLine(split.asNotes).text},
                          {"as one hero list", pluginLine(split.fields).text}});
        }
        const bool rejoined = split.verdict == SplitVerdict::rejoined;
        const std::vector<std::string> cells = rejoined ? split.fields : rowCells(record.cells);
        const std::optional<WardrobeRule> meant = candidateOf(viewsOf(cells));
        const WrittenLine written = pluginLine(cells);
        // A row the plug-in reads as it was meant stays as it is, unless the file's separator or
        // quoting is undone and the row can be written in the plain form.
        const bool readsAsMeant = !rejoined && meant == asIs.candidate;
        if (readsAsMeant && (!form_.reshapesCells || written.badColumn)) return keep(record);
        if (written.badColumn) {
            const bool lineBreak = cells[*written.badColumn].find_first_of("\r\n") != std::string::npos;
            return leave(record, lineBreak ? LeftReason::lineBreakInCell : LeftReason::commaInCell, *written.badColumn);
        }
        // A shape spoils every row, and a row the plug-in misreads is written anew from its cells;
        // in a plain file only split lists are put together.
        if (!rejoined && form_.causes.empty()) return leave(record, LeftReason::readsOtherwise);
        // Proof: the written line read as the plug-in reads it gives the meant rule.
        if (unproven_.contains(record.line) || pluginReading(written.text).candidate != meant)
            return leave(record, LeftReason::unproven);
        expected_.push_back({record.line, meant});
        if (rejoined) usedSplit_ = true;
        write(record, written.text, rejoined ? &codes::splitLists : form_.rowCause);
    }

    std::int64_t linesWritten() const { return lines_; }
    const std::vector<ExpectedRule>& expected() const { return expected_; }

    Repair take() {
        Repair repair;
        repair.causes = form_.causes;
        const auto add = [&](const FindingKind* cause) {
            if (std::find(repair.causes.begin(), repair.causes.end(), cause) == repair.causes.end())
                repair.causes.push_back(cause);
        };
        for (const CauseChanges& changes : changes_) add(changes.cause);
        if (usedSplit_) add(&codes::splitLists);
        if (addedLastBreak_) add(&codes::lastLineWithoutBreak);
        for (const FindingKind* cause : repair.causes)
            for (CauseChanges& changes : changes_)
                if (changes.cause == cause) repair.changes.push_back(std::move(changes));
        repair.text = std::move(text_);
        repair.left = std::move(left_);
        return repair;
    }

private:
    void end(const SpreadsheetRecord& record) {
        // Every line ends with a break, the last one too, or the plug-in does not read it.
        if (record.ending.empty()) addedLastBreak_ = true;
        text_ += record.ending.empty() ? usualEnding_ : record.ending;
        lines_ += record.lineCount;
    }
    void keep(const SpreadsheetRecord& record) {
        text_ += record.text;
        end(record);
    }
    void leave(const SpreadsheetRecord& record, LeftReason reason, std::size_t column = 0,
               std::vector<std::pair<std::string, std::string>> readings = {}) {
        auto group = std::find_if(left_.begin(), left_.end(), [&](const LeftRows& rows) { return rows.reason == reason; });
        if (group == left_.end()) group = left_.insert(left_.end(), LeftRows{reason, 0, {}});
        if (group->first.size() < repairLinesShown) {
            const std::string_view firstLine = record.text.substr(0, record.text.find_first_of("\r\n"));
            group->first.push_back({record.line, std::string(firstLine), whyLeft(reason, column), std::move(readings)});
        }
        ++group->count;
        keep(record);
    }
    void write(const SpreadsheetRecord& record, const std::string& written, const FindingKind* cause) {
        if (written != record.text) {
            auto group = std::find_if(changes_.begin(), changes_.end(),
                                      [&](const CauseChanges& changes) { return changes.cause == cause; });
            if (group == changes_.end()) group = changes_.insert(changes_.end(), CauseChanges{cause, 0, {}});
            if (group->first.size() < repairLinesShown)
                group->first.push_back({record.line, std::string(record.text), written});
            ++group->count;
        }
        text_ += written;
        end(record);
    }

    const SpreadsheetForm& form_;
    bool splitsShown_;
    std::string_view usualEnding_;
    const std::set<std::int64_t>& unproven_;
    std::size_t meantColumns_ = ruleColumnCount;
    std::int64_t lines_ = 0;
    bool usedSplit_ = false;
    bool addedLastBreak_ = false;
    std::string text_;
    std::vector<CauseChanges> changes_;
    std::vector<LeftRows> left_;
    std::vector<ExpectedRule> expected_;
};

// Whether a row of the file shows beyond doubt that a spreadsheet split its id lists.
bool splitsShownIn(std::string_view text, char separator) {
    SpreadsheetReader reader(text, separator);
    SpreadsheetRecord record;
    std::size_t meantColumns = ruleColumnCount;
    for (bool header = true; reader.next(record); header = false) {
        if (record.unclosedQuote) continue;
        if (header) meantColumns = meantColumnCount(viewsOf(record.cells));
        else if (showsSplitItemList(viewsOf(record.cells), meantColumns)) return true;
    }
    return false;
}

Repair refusedRepair(std::string why) {
    Repair repair;
    repair.refused = std::move(why);
    return repair;
}

Repair repairOnce(std::string_view bytes, const ShapeFinding& shape, bool proveStable) {
    // A shape whose row tells no repair is not text --fix can write (a workbook): left whole.
    const FindingKind* shapeCause = shapeKind(shape.shape);
    if (shapeCause != nullptr && shapeCause->repair.empty()) return {};
    const DecodedFile file = decode(bytes, shape);
    if (file.text.empty()) return {};

    const bool splitsShown = splitsShownIn(file.text, file.form.separator);
    const std::size_t firstEnd = file.text.find('\n');
    // Lines that had none end as the file's first line does.
    const std::string_view usualEnding =
        firstEnd != std::string_view::npos && firstEnd > 0 && file.text[firstEnd - 1] == '\r' ? "\r\n" : "\n";

    std::set<std::int64_t> unproven;
    Repair repair;
    for (int attempt = 0;; ++attempt) {
        RepairBuilder builder(file.form, splitsShown, usualEnding, unproven);
        SpreadsheetReader reader(file.text, file.form.separator);
        SpreadsheetRecord record;
        if (reader.next(record)) builder.header(record);
        while (reader.next(record)) builder.row(record);
        repair = builder.take();
        // A repair past the size read is not written, so there is nothing to prove.
        if (repair.text.size() > maxRuleFileBytes)
            return refusedRepair("the repaired file would be " + std::to_string(repair.text.size()) +
                                 " bytes, more than the " + std::to_string(maxRuleFileBytes) +
                                 " bytes vestaro reads (" + std::string(codes::ruleFileTooLarge.code) + "): " +
                                 std::string(codes::ruleFileTooLarge.hint) + ", then save it from the spreadsheet as CSV");
        const std::set<std::int64_t> failing = rowsReadOtherwise(repair.text, builder.expected(), builder.linesWritten());
        if (failing.empty()) break;
        // Rows that failed are left as they were and the rest worked out again; a second failure,
        // or a file the loader reads as other lines, is beyond a row.
        if (attempt > 0 || failing.contains(0))
            return refusedRepair("read back with the plug-in's reader, the repaired file would not give the "
                                 "rules its rows mean: save it again from the spreadsheet as CSV");
        unproven.insert(failing.begin(), failing.end());
    }

    if (repair.causes.empty() || repair.text == bytes) {
        Repair nothing;
        nothing.left = std::move(repair.left);
        return nothing;
    }
    if (proveStable) {
        const Repair again = repairOnce(repair.text, shapeOfRuleFile(repair.text), false);
        if (!again.causes.empty() || !again.refused.empty())
            return refusedRepair("a second repair would change the repaired file again, so its reading is not "
                                 "certain: save it again from the spreadsheet as CSV");
    }
    return repair;
}

}  // namespace

Repair repairRuleFile(std::string_view bytes, const ShapeFinding& shape) { return repairOnce(bytes, shape, true); }

}  // namespace vestaro::tool
