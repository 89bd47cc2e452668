#include "core/game_analysis.h"

#include <algorithm>
#include <istream>
#include <streambuf>
#include <string_view>
#include <utility>

#include "compose/layer_plan.h"
#include "core/battle_start_loads.h"
#include "core/game_file_findings.h"
#include "core/game_folder.h"
#include "core/gear_left_bare.h"
#include "core/sheet_findings.h"
#include "core/vanishing_gear.h"
#include "host/bound_host.h"
#include "host/host_interface.h"
#include "host/host_path.h"
#include "rules/equip_slot.h"
#include "rules/id_list.h"
#include "rules/row_reader.h"
#include "rules/rule_loader.h"
#include "standin_host.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// The rule file's bytes, held by the analysis, as the stream the plug-in's loader reads.
class HeldBytes : public std::streambuf {
public:
    // The get area points straight at the string, so the string must outlive the stream and stay
    // unchanged while the loader reads.
    explicit HeldBytes(std::string& bytes) { setg(bytes.data(), bytes.data(), bytes.data() + bytes.size()); }
};

// Between the loader and the row report: notes which party members each row names, and keeps the
// first dropped rows.
class PartyLineNotes : public RowObserver {
public:
    PartyLineNotes(const std::vector<PartyMemberReport>& party, PartyLines& lines,
                   std::vector<DroppedRow>& dropped, RowObserver& next)
        : party_(party), lines_(lines), dropped_(dropped), next_(next) {}

    void header(std::string_view text, bool endedWithLineBreak) override {
        next_.header(text, endedWithLineBreak);
    }

    void row(const RowEvent& event) override {
        if (event.candidate != nullptr) {
            note(event.line, *event.candidate);
            // Only the first droppedRowsKept dropped rows are kept; every row still reaches next_
            // and its findings.
            if (event.outcome == RowOutcome::dropped && dropped_.size() < droppedRowsKept)
                dropped_.push_back({event.line, *event.candidate});
        } else if (event.outcome == RowOutcome::notRead) {
            // The loader does not cut a last line without a line break; it still names heroes.
            std::vector<std::string_view> fields;
            // A row cut into fewer than ruleColumnCount fields names nobody here.
            if (cutFields(event.text, fields, ruleColumnCount) >= ruleColumnCount) {
                WardrobeRule read;
                read.slot = slotFromKeyword(fields[slotColumn]);
                read.itemIds = parseIdList(fields[itemIdsColumn]);
                read.heroBattlerSets = parseIdList(fields[heroBattlerSetsColumn]);
                note(event.line, read);
            }
        }
        next_.row(event);
    }

private:
    // A row concerns the members it would paint: drawn with a battler set it names, wearing one of
    // its items in its slot (in any slot when the slot does not read).
    void note(std::int64_t line, const WardrobeRule& row) {
        for (const PartyMemberReport& member : party_) {
            if (!row.heroBattlerSets.contains(member.battlerSet)) continue;
            const bool wears = std::any_of(
                equipSlots<standin::Equipment>.begin(), equipSlots<standin::Equipment>.end(),
                [&](const EquipSlotRow<standin::Equipment>& slot) {
                    const std::int16_t item = member.equipment.*slot.item;
                    // Item 0 never matches, and a row whose slot is noSlot matches its items in
                    // any slot.
                    return (row.slot == noSlot || row.slot == slot.code) && item != 0 && row.itemIds.contains(item);
                });
            if (wears) lines_.name(line, member.position);
        }
    }

    const std::vector<PartyMemberReport>& party_;
    PartyLines& lines_;
    std::vector<DroppedRow>& dropped_;
    RowObserver& next_;
};

// game.json with the what-if changes applied, and the rule file's bytes.
std::unique_ptr<GameAnalysis> readGameFolder(AnalysisRequest& request) {
    auto analysis = std::make_unique<GameAnalysis>();
    analysis->findings = FindingList(std::move(request.ignoredCodes));
    analysis->game = standin::loadGameData(request.gameDir / standin::gameFileName);
    // Copied before applyWhatIf changes game.party, so it keeps game.json's own party.
    analysis->partyBefore = analysis->game.party;
    analysis->changes = applyWhatIf(analysis->game, request.equip, request.battlerSets);
    analysis->facts = GameFacts(analysis->game);
    analysis->ruleFile = std::move(request.ruleFile);
    analysis->rules = request.givenRules ? std::move(*request.givenRules)
                                         : readRuleFile(request.gameDir / nativePath(ruleFilePath));
    return analysis;
}

// The party members of the bound host, before their layers are planned.
std::vector<PartyMemberReport> partyOf(standin::StandinHost& host) {
    std::vector<PartyMemberReport> party;
    for (std::int32_t position = 0; position < VESTARO_PARTY_SIZE; ++position) {
        const HeroRecord* hero = host.partyMember(position);
        // Empty positions are skipped, but member.position keeps the host position: with members
        // at 0 and 2, party[1].position is 2.
        if (hero == nullptr) continue;
        PartyMemberReport member;
        member.position = position;
        member.heroId = hero->heroId;
        member.battlerSet = effectiveBattlerSet(*hero);
        member.equipment = {hero->weapon, hero->shield, hero->armor, hero->helmet, hero->accessory};
        party.push_back(std::move(member));
    }
    return party;
}

std::vector<PartyLayer> layersOf(const HeroRecord& hero, const RuleStore& store) {
    std::vector<PartyLayer> layers;
    for (const PlannedLayer& layer : planLayers(outfitOf(hero), store))
        layers.push_back({layer.battlerSet, layer.rule});
    return layers;
}

// Loads the rules from the bytes read, with the row report watching the plug-in's own loader.
void loadRules(GameAnalysis& analysis, TableCounts counts, RowSink* listing) {
    // When the rule file was not read, rows stays null, so analyseGameFolder skips the lost-gear
    // and vanishing-gear passes.
    if (std::optional<Finding> unread = unreadRuleFileFinding(analysis.rules, analysis.ruleFile)) {
        analysis.findings.add(std::move(*unread));
        return;
    }
    analysis.rows =
        std::make_unique<RuleReport>(analysis.ruleFile, counts, analysis.rules.shape, listing, &analysis.facts);
    // notes reads analysis.party, so partyOf must have filled it before this call.
    PartyLineNotes notes(analysis.party, analysis.partyLines, analysis.droppedRows, *analysis.rows);
    HeldBytes held(analysis.rules.bytes);
    std::istream in(&held);
    loadRulesFrom(in, counts, analysis.store, &notes);
    analysis.rows->finish();
    analysis.findings.merge(analysis.rows->takeFindings());
}

}  // namespace

void PartyLines::name(std::int64_t line, std::int32_t position) {
    const auto at = static_cast<std::size_t>(line - 1);
    if (positions_.size() <= at) positions_.resize(at + 1, 0);
    positions_[at] = static_cast<std::uint8_t>(positions_[at] | (1u << position));
}

bool PartyLines::names(std::int64_t line, std::int32_t position) const {
    const auto at = static_cast<std::size_t>(line - 1);
    return line > 0 && at < positions_.size() && (positions_[at] >> position & 1u) != 0;
}

std::unique_ptr<GameAnalysis> analyseGameFolder(AnalysisRequest request, RowListing* listing) {
    const WorkingDirectory inGameFolder(request.gameDir);
    const auto pictures = request.pictures ? request.pictures : standin::PictureStore::keepingNothing();
    std::unique_ptr<GameAnalysis> analysis = readGameFolder(request);
    standin::StandinHost host(analysis->game, pictures);
    const BoundHost bound(host.table());
    analysis->survey.readFrom(pictures);

    GameAnalysis& a = *analysis;
    // These findings merge first, so their files rank before those the rule report names.
    a.findings.merge(gameFileFindings(a.game));
    a.party = partyOf(host);
    // The listing begins before loadRules sends it the first row, as RowListing requires.
    if (listing != nullptr) listing->begin(a.ruleFile);
    loadRules(a, TableCounts{host.battlerSetCount(), host.itemCount()}, listing);
    // Layers are planned only after loadRules has filled the store; partyMember is non-null here
    // because the party came from the same host.
    for (PartyMemberReport& member : a.party) member.layers = layersOf(*host.partyMember(member.position), a.store);
    if (a.rows) a.findings.merge(lostGearFindings(*a.rows, a.store, a.party, a.game, a.facts));
    // sheetFindings runs even without a rule file, taking rows as possibly null.
    a.findings.merge(sheetFindings(a.game, a.party, a.store, a.rows.get(), a.survey, host));
    if (a.rows) a.findings.merge(vanishingGearFindings(*a.rows, a.store, a.party, a.game, a.survey));
    a.findings.merge(battleStartLoadFindings(a.party, a.survey, host.table()));
    return analysis;
}

}  // namespace vestaro::tool
