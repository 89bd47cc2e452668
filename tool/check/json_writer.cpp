// The JSON report of `vestaro check`: one document, described by docs/check.schema.json.
#include <string>

#include "check/check_output.h"
#include "core/json_stream.h"
#include "rules/equip_slot.h"

namespace vestaro::tool {
namespace {

// Writes the report as one JSON object that stays open across calls. begin opens the object and
// its rows array, each rowRun adds one element, and finish closes the array, adds the remaining
// members and closes the object. The calls must therefore come in that order, with begin called
// once.
class JsonWriter : public CheckWriter {
public:
    explicit JsonWriter(std::ostream& out) : json_(out) {}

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
        // A row without a code is written as null rather than as an empty string.
        if (run.code.empty()) json_.null();
        else json_.string(run.code);
        json_.key("reason");
        json_.string(run.reason);
        json_.endObject();
    }

    void finish(const GameAnalysis& analysis, const std::vector<Finding>& findings,
                int exitStatus) override {
        // The name lookups in writeRules and writeParty go through these pointers, so they are set
        // before either runs. They point into the analysis and are used only inside this call.
        game_ = &analysis.game;
        facts_ = &analysis.facts;
        // This closes the rows array opened in begin. Everything written after it is a member of
        // the top-level object.
        json_.endArray();
        json_.key("ruleFileFound");
        json_.boolean(analysis.rules.found);
        json_.key("rowCount");
        json_.number(analysis.rowCount());
        writeRules(analysis);
        writeParty(analysis);
        json_.key("findings");
        json_.beginArray();
        for (const Finding& finding : findings) writeFinding(finding);
        json_.endArray();
        // The summary counts come from analysis.findings, not from the `findings` argument. That
        // argument is only walked to fill the array above.
        const FindingCounts& counts = analysis.findings.counts();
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
    // Writes an {id, name} pair. A missing entry and an empty name both give a null name, so an id
    // the game does not define still shows its number.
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
        // Reads game_, so this works only once finish has set it.
        const standin::BattlerSetEntry* set = game_->findBattlerSet(id);
        named(id, set != nullptr ? &set->name : nullptr);
    }
    void item(std::int32_t id) {
        // Item names come from the analysis' facts, while hero and battler set names come from the
        // game data.
        const GameFacts::Item* entry = facts_->item(id);
        named(id, entry != nullptr ? &entry->name : nullptr);
    }
    void hero(std::int32_t id) {
        const standin::HeroEntry* entry = game_->findHero(id);
        named(id, entry != nullptr ? &entry->name : nullptr);
    }

    void writeRules(const GameAnalysis& analysis) {
        json_.key("rules");
        json_.beginArray();
        // Writes one element per stored rule, in the order the store iterates them.
        for (const WardrobeRule& rule : analysis.store) {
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
            // A rule with no recorded lines gets an empty lines array and rowCount 0. Otherwise
            // the array holds first, then each later line; for example, first 4 with later {9, 12}
            // gives [4, 9, 12]. rowCount is taken from count, not from the array's length.
            const RuleLines* lines = analysis.linesOf(rule);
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

    void writeParty(const GameAnalysis& analysis) {
        json_.key("party");
        json_.beginArray();
        for (const PartyMemberReport& member : analysis.party) {
            json_.beginObject();
            json_.key("position");
            json_.number(member.position);
            json_.key("hero");
            hero(member.heroId);
            json_.key("battlerSet");
            battlerSet(member.battlerSet);
            json_.key("equipment");
            json_.beginObject();
            // Writes one member per entry of the equipSlots table, keyed by its name. The item id
            // is read through the entry's member pointer into the equipment.
            for (const EquipSlotRow<standin::Equipment>& slot : equipSlots<standin::Equipment>) {
                json_.key(slot.name);
                item(member.equipment.*slot.item);
            }
            json_.endObject();
            json_.key("layers");
            json_.beginArray();
            // A layer with no rule is the hero's own battler set. For it, own is true and layer,
            // slot and ruleLine are all null.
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
                // ruleLine is the first row that gave the layer's rule. It is null for the hero's
                // own layer and for a rule with no recorded lines.
                const RuleLines* lines = layer.rule != nullptr ? analysis.linesOf(*layer.rule) : nullptr;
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
        // The spreadsheetColumn object needs both a place and a byte column; if either is missing
        // it is null. The letter is derived from the place's column index, which is also written
        // as index.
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
        // row is null whenever the finding carries no place, even if it has a line.
        if (finding.place) json_.string(finding.place->row);
        else json_.null();
        json_.key("moreRows");
        json_.number(finding.moreRows);
        json_.endObject();
    }

    JsonStream json_;
    // The analysis' game and facts, from the start of finish on.
    const standin::GameData* game_ = nullptr;
    const GameFacts* facts_ = nullptr;
};

}  // namespace

// The writer keeps `out` by way of its JsonStream, so the stream must outlive the returned writer.
std::unique_ptr<CheckWriter> makeJsonWriter(std::ostream& out) {
    return std::make_unique<JsonWriter>(out);
}

}  // namespace vestaro::tool
