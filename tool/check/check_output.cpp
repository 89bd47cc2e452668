#include "check/check_output.h"

#include <string>
#include <string_view>

#include "core/game_names.h"
#include "check/json_stream.h"
#include "printable_text.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {
namespace {

using common::printable;

// Ids of one rule listed by name in the text report; a longer list is counted.
constexpr std::size_t idsListed = 12;

std::string_view keywordOf(EquipSlot slot) {
    const auto index = static_cast<std::size_t>(slot);
    return index < slotKeywords.size() ? slotKeywords[index] : "?";
}

const char* outcomeText(RowOutcome outcome) {
    switch (outcome) {
        case RowOutcome::stored: return "stored";
        case RowOutcome::duplicate: return "duplicate";
        case RowOutcome::dropped: return "dropped";
        case RowOutcome::notRead: return "not read";
    }
    return "?";
}

const char* severityText(Severity severity) {
    switch (severity) {
        case Severity::error: return "error";
        case Severity::warning: return "warning";
        case Severity::info: return "info";
    }
    return "?";
}

std::string linesText(const RuleLines* lines) {
    if (lines == nullptr) return "an earlier load";
    std::string text = (lines->count == 1 ? "line " : "lines ") + std::to_string(lines->first);
    for (const std::int64_t line : lines->later) text += ", " + std::to_string(line);
    const std::int64_t unlisted = lines->count - 1 - static_cast<std::int64_t>(lines->later.size());
    if (unlisted > 0) text += " and " + std::to_string(unlisted) + " more";
    return text;
}

std::string location(const Finding& finding) {
    std::string text = finding.file;
    if (finding.line) text += ":" + std::to_string(*finding.line);
    if (finding.line && finding.column) text += ":" + std::to_string(*finding.column);
    return text;
}

// Terminal colours, or nothing.
struct Palette {
    bool on = false;
    std::string paint(std::string_view text, const char* code) const {
        if (!on) return std::string(text);
        return std::string("\x1b[") + code + "m" + std::string(text) + "\x1b[0m";
    }
    std::string severity(Severity severity) const {
        const char* code = severity == Severity::error ? "1;31" : severity == Severity::warning ? "1;33" : "1;36";
        return paint(severityText(severity), code);
    }
};

class TextWriter : public CheckWriter {
public:
    TextWriter(std::ostream& out, const standin::GameData& game, const GameFacts& facts, bool colour)
        : out_(out), game_(game), facts_(facts), palette_{colour} {}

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

    void endRows(bool ruleFileFound, std::int64_t rowCount) override {
        if (!ruleFileFound) out_ << "  none\n";
        else out_ << "  " << rowCount << (rowCount == 1 ? " row" : " rows") << " after the header\n";
    }

    void finish(const CheckReport& report, const std::vector<Finding>& findings, int) override {
        writeRules(report);
        writeParty(report);
        writeFindings(report.findings.counts(), findings);
    }

private:
    std::string setText(std::int32_t id) const { return battlerSetText(game_, id); }

    template <typename Name>
    std::string idsText(const IdSet& ids, Name name) const {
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

    void writeRules(const CheckReport& report) {
        out_ << "\nRules, in the order the plug-in walks them (bottom layer first):\n";
        if (report.store.empty()) out_ << "  none\n";
        std::int64_t number = 0;
        for (const WardrobeRule& rule : report.store) {
            out_ << "  " << ++number << ". layer " << rule.layer << ": battler set "
                 << setText(rule.paintBattlerSet) << " on hero battler sets "
                 << idsText(rule.heroBattlerSets, [&](std::int32_t id) { return setText(id); })
                 << " wearing " << keywordOf(rule.slot) << " "
                 << idsText(rule.itemIds, [&](std::int32_t id) { return itemText(&facts_, id); })
                 << " (" << linesText(report.linesOf(rule)) << ")\n";
        }
    }

    void writeParty(const CheckReport& report) {
        out_ << "\nParty:\n";
        if (report.party.empty()) out_ << "  nobody\n";
        for (const PartyMemberReport& member : report.party) {
            const standin::Equipment& e = member.equipment;
            const auto item = [&](std::int16_t id) { return itemText(&facts_, id); };
            out_ << "  position " << member.position << ": hero "
                 << heroText(game_, member.heroId) << ", battler set "
                 << setText(member.battlerSet) << "\n"
                 << "    wears weapon " << item(e.weapon) << ", shield " << item(e.shield)
                 << ", armor " << item(e.armor) << ", helmet " << item(e.helmet) << ", accessory "
                 << item(e.accessory) << "\n"
                 << "    layers, bottom to top:\n";
            for (const PartyLayer& layer : member.layers) {
                out_ << "      " << setText(layer.battlerSet);
                if (layer.rule == nullptr) {
                    out_ << ": own battler set\n";
                } else {
                    out_ << ": layer " << layer.rule->layer << ", " << keywordOf(layer.rule->slot)
                         << " rule of " << linesText(report.linesOf(*layer.rule)) << "\n";
                }
            }
        }
    }

    void writeFindings(const FindingCounts& counts, const std::vector<Finding>& findings) {
        out_ << "\nFindings: ";
        if (findings.empty()) {
            out_ << "none";
        } else {
            out_ << counts.errors << (counts.errors == 1 ? " error, " : " errors, ")
                 << counts.warnings << (counts.warnings == 1 ? " warning, " : " warnings, ")
                 << counts.infos << " info";
        }
        if (counts.ignored > 0) out_ << " (" << counts.ignored << " ignored)";
        out_ << "\n";
        for (const Finding& finding : findings) {
            out_ << "  " << printable(location(finding)) << ": " << palette_.severity(finding.severity)
                 << " " << palette_.paint(finding.code, "1") << ": " << printable(finding.message)
                 << "\n";
            if (finding.place) {
                const SpreadsheetPlace& place = *finding.place;
                if (finding.column) {
                    out_ << "    column " << spreadsheetColumnName(place.column);
                    if (!place.header.empty()) out_ << " \"" << place.header << "\"";
                    out_ << " of line " << finding.line.value_or(0) << ":\n";
                } else {
                    out_ << "    line " << finding.line.value_or(0) << ":\n";
                }
                out_ << "      " << place.row << "\n";
                if (finding.column)
                    out_ << "      " << std::string(place.markerStart, ' ')
                         << palette_.paint("^" + std::string(place.markerWidth - 1, '~'), "1;32")
                         << "\n";
            }
            if (!finding.hint.empty()) out_ << "    what to do: " << printable(finding.hint) << "\n";
        }
    }

    std::ostream& out_;
    const standin::GameData& game_;
    const GameFacts& facts_;
    Palette palette_;
};

class JsonWriter : public CheckWriter {
public:
    JsonWriter(std::ostream& out, const standin::GameData& game, const GameFacts& facts)
        : json_(out), game_(game), facts_(facts) {}

    void begin(const std::string& ruleFile) override {
        json_.beginObject();
        json_.key("schemaVersion");
        json_.number(checkSchemaVersion);
        json_.key("ruleFile");
        json_.string(ruleFile);
        json_.key("rows");
        json_.beginArray();
    }

    void rowRun(const RowRun& run) override {
        json_.beginObject(true);
        json_.key("firstLine");
        json_.number(run.firstLine);
        json_.key("lastLine");
        json_.number(run.lastLine);
        json_.key("outcome");
        json_.string(outcomeText(run.outcome));
        json_.key("code");
        if (run.code.empty()) json_.null();
        else json_.string(run.code);
        json_.key("reason");
        json_.string(run.reason);
        json_.endObject();
    }

    void endRows(bool ruleFileFound, std::int64_t rowCount) override {
        json_.endArray();
        json_.key("ruleFileFound");
        json_.boolean(ruleFileFound);
        json_.key("rowCount");
        json_.number(rowCount);
    }

    void finish(const CheckReport& report, const std::vector<Finding>& findings,
                int exitStatus) override {
        writeRules(report);
        writeParty(report);
        json_.key("findings");
        json_.beginArray();
        for (const Finding& finding : findings) writeFinding(finding);
        json_.endArray();
        const FindingCounts& counts = report.findings.counts();
        json_.key("summary");
        json_.beginObject(true);
        json_.key("errors");
        json_.number(counts.errors);
        json_.key("warnings");
        json_.number(counts.warnings);
        json_.key("infos");
        json_.number(counts.infos);
        json_.key("ignored");
        json_.number(counts.ignored);
        json_.key("exitStatus");
        json_.number(exitStatus);
        json_.endObject();
        json_.endObject();
    }

private:
    void named(std::int32_t id, const std::string* name) {
        json_.beginObject(true);
        json_.key("id");
        json_.number(id);
        json_.key("name");
        if (name != nullptr && !name->empty()) json_.string(*name);
        else json_.null();
        json_.endObject();
    }
    void battlerSet(std::int32_t id) {
        const standin::BattlerSetEntry* set = game_.findBattlerSet(id);
        named(id, set != nullptr ? &set->name : nullptr);
    }
    void item(std::int32_t id) {
        const GameFacts::Item* entry = facts_.item(id);
        named(id, entry != nullptr ? &entry->name : nullptr);
    }
    void hero(std::int32_t id) {
        const standin::HeroEntry* entry = game_.findHero(id);
        named(id, entry != nullptr ? &entry->name : nullptr);
    }

    void writeRules(const CheckReport& report) {
        json_.key("rules");
        json_.beginArray();
        for (const WardrobeRule& rule : report.store) {
            json_.beginObject();
            json_.key("layer");
            json_.number(rule.layer);
            json_.key("slot");
            json_.string(keywordOf(rule.slot));
            json_.key("paintBattlerSet");
            battlerSet(rule.paintBattlerSet);
            json_.key("heroBattlerSets");
            json_.beginArray(true);
            for (const std::int32_t id : rule.heroBattlerSets) battlerSet(id);
            json_.endArray();
            json_.key("items");
            json_.beginArray(true);
            for (const std::int32_t id : rule.itemIds) item(id);
            json_.endArray();
            const RuleLines* lines = report.linesOf(rule);
            json_.key("lines");
            json_.beginArray(true);
            if (lines != nullptr) {
                json_.number(lines->first);
                for (const std::int64_t line : lines->later) json_.number(line);
            }
            json_.endArray();
            json_.key("rowCount");
            json_.number(lines != nullptr ? lines->count : 0);
            json_.endObject();
        }
        json_.endArray();
    }

    void writeParty(const CheckReport& report) {
        json_.key("party");
        json_.beginArray();
        for (const PartyMemberReport& member : report.party) {
            json_.beginObject();
            json_.key("position");
            json_.number(member.position);
            json_.key("hero");
            hero(member.heroId);
            json_.key("battlerSet");
            battlerSet(member.battlerSet);
            json_.key("equipment");
            json_.beginObject();
            const standin::Equipment& e = member.equipment;
            const std::pair<const char*, std::int16_t> worn[] = {
                {"weapon", e.weapon}, {"shield", e.shield}, {"armor", e.armor},
                {"helmet", e.helmet}, {"accessory", e.accessory}};
            for (const auto& [slot, id] : worn) {
                json_.key(slot);
                item(id);
            }
            json_.endObject();
            json_.key("layers");
            json_.beginArray();
            for (const PartyLayer& layer : member.layers) {
                json_.beginObject(true);
                json_.key("battlerSet");
                battlerSet(layer.battlerSet);
                json_.key("own");
                json_.boolean(layer.rule == nullptr);
                json_.key("layer");
                if (layer.rule != nullptr) json_.number(layer.rule->layer);
                else json_.null();
                json_.key("slot");
                if (layer.rule != nullptr) json_.string(keywordOf(layer.rule->slot));
                else json_.null();
                json_.key("ruleLine");
                const RuleLines* lines = layer.rule != nullptr ? report.linesOf(*layer.rule) : nullptr;
                if (lines != nullptr) json_.number(lines->first);
                else json_.null();
                json_.endObject();
            }
            json_.endArray();
            json_.endObject();
        }
        json_.endArray();
    }

    void writeFinding(const Finding& finding) {
        json_.beginObject();
        json_.key("code");
        json_.string(finding.code);
        json_.key("severity");
        json_.string(severityText(finding.severity));
        json_.key("file");
        json_.string(finding.file);
        json_.key("line");
        if (finding.line) json_.number(*finding.line);
        else json_.null();
        json_.key("column");
        if (finding.column) json_.number(*finding.column);
        else json_.null();
        json_.key("spreadsheetColumn");
        if (finding.place && finding.column) {
            json_.beginObject(true);
            json_.key("letter");
            json_.string(spreadsheetColumnName(finding.place->column));
            json_.key("index");
            json_.number(static_cast<std::int64_t>(finding.place->column));
            json_.key("header");
            json_.string(finding.place->header);
            json_.endObject();
        } else {
            json_.null();
        }
        json_.key("message");
        json_.string(finding.message);
        json_.key("hint");
        json_.string(finding.hint);
        json_.key("row");
        if (finding.place) json_.string(finding.place->row);
        else json_.null();
        json_.key("moreRows");
        json_.number(finding.moreRows);
        json_.endObject();
    }

    JsonStream json_;
    const standin::GameData& game_;
    const GameFacts& facts_;
};

}  // namespace

std::unique_ptr<CheckWriter> makeTextWriter(std::ostream& out, const standin::GameData& game,
                                            const GameFacts& facts, bool colour) {
    return std::make_unique<TextWriter>(out, game, facts, colour);
}

std::unique_ptr<CheckWriter> makeJsonWriter(std::ostream& out, const standin::GameData& game,
                                            const GameFacts& facts) {
    return std::make_unique<JsonWriter>(out, game, facts);
}

}  // namespace vestaro::tool
