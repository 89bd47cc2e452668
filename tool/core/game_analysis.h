// A game folder read once and analysed: the plug-in's own rule loader and layer decision, run over
// the game as game.json and the what-if options give it, plus what the tool can see that the
// plug-in never says (missing or undecodable sheets, strips outside their sheet, palettes that
// differ, poses where gear vanishes). Every command speaks from this one value: `check` writes it
// as text or JSON, `preview` paints the party and writes its report from it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/finding_list.h"
#include "core/game_facts.h"
#include "core/party_member.h"
#include "core/pose_survey.h"
#include "core/rule_file_look.h"
#include "core/rule_report.h"
#include "core/what_if.h"
#include "game_data.h"
#include "picture_store.h"
#include "rules/rule_store.h"

namespace vestaro::tool {

struct AnalysisRequest {
    std::filesystem::path gameDir;  // absolute
    std::string ruleFile;           // how findings name the rule file
    // A rule file the command read already (--rules, or the game's own that --fix read and left as
    // it was); none: the game's own, read here.
    std::optional<RuleFileRead> givenRules = std::nullopt;
    std::vector<EquipChange> equip = {};
    std::vector<BattlerSetChange> battlerSets = {};
    std::set<std::string> ignoredCodes = {};  // findings of these codes are only counted
    // The run's decoded pictures, shared with its other hosts; none: nothing is kept, and each
    // sheet is decoded where it is read.
    std::shared_ptr<standin::PictureStore> pictures = nullptr;
};

using PartyEntries = std::array<std::optional<standin::PartyEntry>, standin::maxPartySize>;

// Which party members each line of the rule file concerns: those it would paint, drawn with one of
// the hero battler sets the loader reads from the line and wearing one of its items. One byte a line.
class PartyLines {
public:
    void name(std::int64_t line, std::int32_t position);
    bool names(std::int64_t line, std::int32_t position) const;

private:
    std::vector<std::uint8_t> positions_;  // by line - 1: bit p for party position p
};

// A row the plug-in drops, as its loader read it: the wardrobe shows it, unpainted, on the hero
// battler sets it names. Its slot may be none.
struct DroppedRow {
    std::int64_t line = 0;
    WardrobeRule rule;
};

// The dropped rows an analysis keeps, in file order; a file of a million dropped rows is told by
// its findings, folded.
inline constexpr std::size_t droppedRowsKept = 1000;

struct GameAnalysis {
    GameAnalysis() = default;
    // The rows, layers and findings point into the value: it stays where it was made.
    GameAnalysis(const GameAnalysis&) = delete;
    GameAnalysis& operator=(const GameAnalysis&) = delete;

    standin::GameData game;        // as game.json has it, with the what-if changes applied
    PartyEntries partyBefore;      // game.json's own party, before the what-if changes
    std::vector<AppliedChange> changes;
    GameFacts facts;
    std::string ruleFile;          // as the game maker names it
    RuleFileRead rules;            // the rule file as it was read, bytes and all
    RuleStore store;
    std::unique_ptr<RuleReport> rows;  // what the rows said; null when no rule file was read
    PartyLines partyLines;
    std::vector<DroppedRow> droppedRows;  // the first droppedRowsKept
    std::vector<PartyMemberReport> party;
    SheetSurvey survey;
    FindingList findings;

    // The rows that gave a stored rule, or null.
    const RuleLines* linesOf(const WardrobeRule& rule) const {
        return rows ? rows->linesOf(rule) : nullptr;
    }
    std::int64_t rowCount() const { return rows ? rows->rowCount() : 0; }
};

// The row listing of `check`, told while the rule file is read: a file of many rows is never held
// whole. `begin` comes once game.json is read, before the first row.
class RowListing : public RowSink {
public:
    virtual void begin(const std::string& ruleFile) = 0;
};

// Reads the game folder (game.json, the rule file, the sheets) and analyses it, with the host bound
// to a stand-in host over the game for the length of the call. Throws standin::GameDataError for a
// game.json that cannot be read and WhatIfError for a change that does not fit the game.
std::unique_ptr<GameAnalysis> analyseGameFolder(AnalysisRequest request,
                                                RowListing* listing = nullptr);

}  // namespace vestaro::tool
