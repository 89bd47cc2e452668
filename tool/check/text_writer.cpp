// The text report of `vestaro check`, grouped for people: the row listing, the rules, the party
// and the findings, each with where it is and what to do.
#include <string>
#include <string_view>

#include "check/check_output.h"
#include "core/game_names.h"
#include "core/tool_as_typed.h"
#include "printable_text.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {
namespace {

using common::printable;

// Ids of one rule listed by name in the text report; a longer list is counted.
constexpr std::size_t idsListed = 12;

std::string linesText(const RuleLines* lines) {
    if (lines == nullptr) return "an earlier load";
    std::string text = (lines->count == 1 ? "line " : "lines ") + std::to_string(lines->first);
    for (const std::int64_t line : lines->later) text += ", " + std::to_string(line);
    const std::int64_t unlisted = lines->count - 1 - static_cast<std::int64_t>(lines->later.size());
    if (unlisted > 0) text += " and " + std::to_string(unlisted) + " more";
    return text;
}

// Builds file, file:line or file:line:column. A column is shown only when a line is also present.
std::string location(const Finding& finding) {
    std::string text = finding.file;
    if (finding.line) text += ":" + std::to_string(*finding.line);
    if (finding.line && finding.column) text += ":" + std::to_string(*finding.column);
    return text;
}

// Names at most idsListed ids in the set's own iteration order. With 15 ids it gives 12 names,
// then " and 3 more" with no comma before it.
template <typename Name>
std::string idsText(const IdSet& ids, Name name) {
    std::string text;
    std::size_t shown = 0;
    for (const std::int32_t id : ids) {
        if (shown++ == idsListed) {
            text += " and " + std::to_string(ids.size() - idsListed) + " more";
            break;
        }
        text += (text.empty() ? "" : ", ") + name(id);
    }
    return text;
}

// Terminal colours, or nothing.
struct Palette {
    // Off by default, so every text passes through unchanged unless colour was asked for.
    bool on = false;
    std::string paint(std::string_view text, const char* code) const {
        if (!on) return std::string(text);
        // Wraps the text in an ANSI select graphic rendition sequence and resets all attributes
        // after it, so the colour never spreads past the text.
        return std::string("\x1b[") + code + "m" + std::string(text) + "\x1b[0m";
    }
    std::string severity(Severity severity) const {
        // Errors are bold red, warnings bold yellow, and any other severity bold cyan.
        const char* code = severity == Severity::error ? "1;31" : severity == Severity::warning ? "1;33" : "1;36";
        return paint(severityText(severity), code);
    }
};

class TextWriter : public CheckWriter {
public:
    TextWriter(std::ostream& out, bool colour) : out_(out), palette_{colour} {}

    void begin(const std::string& ruleFile) override {
        out_ << "Rule file " << printable(ruleFile) << ":\n";
    }

    void rowRun(const RowRun& run) override {
        out_ << "  ";
        if (run.firstLine == run.lastLine) out_ << "line " << run.firstLine;
        else out_ << "lines " << run.firstLine << "-" << run.lastLine;
        out_ << ": " << printable(run.reason);
        if (!run.code.empty()) out_ << " [" << run.code << "]";
        out_ << "\n";
    }

    // The row listing has already been written through rowRun before this call. It closes that
    // listing with "none" when no rule file was found, else with the row count. Then come the
    // rules, the party and the findings, in that order.
    void finish(const GameAnalysis& analysis, const std::vector<Finding>& findings, int) override {
        const std::int64_t rowCount = analysis.rowCount();
        if (!analysis.rules.found) out_ << "  none\n";
        else out_ << "  " << rowCount << (rowCount == 1 ? " row" : " rows") << " after the header\n";
        writeRules(analysis);
        writeParty(analysis);
        writeFindings(analysis.findings.counts(), findings);
    }

private:
    void writeRules(const GameAnalysis& analysis) {
        const auto setText = [&](std::int32_t id) { return battlerSetText(analysis.game, id); };
        const auto itemName = [&](std::int32_t id) { return itemText(&analysis.facts, id); };
        out_ << "\nRules, in the order the plug-in walks them (bottom layer first):\n";
        if (analysis.store.empty()) out_ << "  none\n";
        // Numbers each rule from 1 in store order, the order the heading says the plug-in walks
        // them.
        std::int64_t number = 0;
        for (const WardrobeRule& rule : analysis.store) {
            out_ << "  " << ++number << ". layer " << rule.layer << ": battler set "
                 << setText(rule.paintBattlerSet) << " on hero battler sets "
                 << idsText(rule.heroBattlerSets, setText) << " wearing " << keywordOf(rule.slot)
                 << " " << idsText(rule.itemIds, itemName) << " ("
                 << linesText(analysis.linesOf(rule)) << ")\n";
        }
    }

    void writeParty(const GameAnalysis& analysis) {
        out_ << "\nParty:\n";
        // Any what-if changes are listed before the members, since the layers below were worked
        // out with them in place.
        for (const AppliedChange& change : analysis.changes) out_ << "  what-if: " << printable(change.text) << "\n";
        if (analysis.party.empty()) out_ << "  nobody\n";
        for (const PartyMemberReport& member : analysis.party) {
            out_ << "  position " << member.position << ": hero "
                 << heroText(analysis.game, member.heroId) << ", battler set "
                 << battlerSetText(analysis.game, member.battlerSet) << "\n    wears";
            // The first slot is preceded by a single space and every later one by ", ", giving
            // "wears a x, b y".
            const char* separator = " ";
            for (const EquipSlotRow<standin::Equipment>& slot : equipSlots<standin::Equipment>) {
                out_ << separator << slot.name << " "
                     << itemText(&analysis.facts, member.equipment.*slot.item);
                separator = ", ";
            }
            out_ << "\n    layers, bottom to top:\n";
            for (const PartyLayer& layer : member.layers) {
                out_ << "      " << battlerSetText(analysis.game, layer.battlerSet);
                // A layer without a rule is the member's own battler set, not one painted by a
                // rule.
                if (layer.rule == nullptr) {
                    out_ << ": own battler set\n";
                } else {
                    out_ << ": layer " << layer.rule->layer << ", " << keywordOf(layer.rule->slot)
                         << " rule of " << linesText(analysis.linesOf(*layer.rule)) << "\n";
                }
            }
        }
    }

    void writeFindings(const FindingCounts& counts, const std::vector<Finding>& findings) {
        out_ << "\nFindings: ";
        if (findings.empty()) {
            out_ << "none";
        } else {
            // The totals come from the analysis's counts, which also hold the ignored count. That
            // count is printed even when the list is empty.
            out_ << counts.errors << (counts.errors == 1 ? " error, " : " errors, ")
                 << counts.warnings << (counts.warnings == 1 ? " warning, " : " warnings, ")
                 << counts.infos << " info";
        }
        if (counts.ignored > 0) out_ << " (" << counts.ignored << " ignored)";
        out_ << "\n";
        for (const Finding& finding : findings) writeFinding(finding);
        // The explain hint names only the first finding's code as its example.
        if (!findings.empty())
            out_ << "\nWhat a code means and what to do: " << typedCommand({"explain", findings.front().code})
                 << "\n";
    }

    void writeFinding(const Finding& finding) {
        out_ << "  " << printable(location(finding)) << ": " << palette_.severity(finding.severity)
             << " " << palette_.paint(finding.code, "1") << ": " << printable(finding.message)
             << "\n";
        if (finding.place) {
            const SpreadsheetPlace& place = *finding.place;
            // Findings with a column name it by its spreadsheet letter and, when known, its header
            // text. Findings without one name only the line.
            if (finding.column) {
                out_ << "    column " << spreadsheetColumnName(place.column);
                if (!place.header.empty()) out_ << " \"" << place.header << "\"";
                out_ << " of line " << finding.line.value_or(0) << ":\n";
            } else {
                out_ << "    line " << finding.line.value_or(0) << ":\n";
            }
            out_ << "      " << place.row << "\n";
            // The marker is indented by markerStart spaces and is markerWidth characters wide:
            // start 4 and width 3 give "    ^~~" under the row.
            if (finding.column)
                out_ << "      " << std::string(place.markerStart, ' ')
                     << palette_.paint("^" + std::string(place.markerWidth - 1, '~'), "1;32")
                     << "\n";
        }
        if (!finding.hint.empty()) out_ << "    what to do: " << printable(finding.hint) << "\n";
    }

    std::ostream& out_;
    Palette palette_;
};

}  // namespace

std::unique_ptr<CheckWriter> makeTextWriter(std::ostream& out, bool colour) {
    return std::make_unique<TextWriter>(out, colour);
}

}  // namespace vestaro::tool
