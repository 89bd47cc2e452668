/*
 * Reports gear that vanishes in some poses. For each wardrobe rule whose painted battler set the
 * game has, it finds the poses where a hero battler set named by the rule paints but the gear
 * paints nothing. vanishingGearFindings walks the rule store and hands each rule to one
 * VanishingGear. Its check compares the SheetSurvey's pose masks bit by bit, and tell words each
 * finding and adds it to the list that take gives back. A hero set worn through this rule by a
 * party member yields the worn-gear kind, which names the wearers; otherwise the plain kind is
 * told.
 */
#include "core/vanishing_gear.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/finding_codes.h"
#include "core/finding_template.h"
#include "core/game_names.h"
#include "core/word_list.h"

namespace vestaro::tool {
namespace {

// "pose 3" or "poses 1-3, 7", in the row's words.
template <const FindingKind& kind>
std::string holesText(const std::vector<int>& poses) {
    // The wording row is picked by count: a single pose uses onePose and more use somePoses.
    // rangeList writes the numbers, so poses {1, 2, 3, 7} become "1-3, 7".
    return filledTemplate(poses.size() == 1 ? kind.wording("onePose") : kind.wording("somePoses"),
                          {{"poses", rangeList(poses)}});
}

class VanishingGear {
public:
    VanishingGear(const RuleReport& rows, const std::vector<PartyMemberReport>& party,
                  const standin::GameData& game, SheetSurvey& survey)
        : rows_(rows), party_(party), game_(game), survey_(survey) {}

    void check(const WardrobeRule& rule);
    // Moves the findings out, so call it once, after every rule is checked.
    FindingList take() { return std::move(findings_); }

private:
    std::vector<std::string> wearersOf(const WardrobeRule& rule, std::int32_t heroSet) const;
    // The finding's line is the rule's first line when it is known, and may be empty otherwise.
    void tell(const FindingKind& kind, TemplateValues values, FindingSubjects subjects) {
        Finding finding = wordedFinding(kind, rows_.fileName(), values);
        finding.line = subjects.ruleLine;
        finding.subjects = std::move(subjects);
        findings_.add(std::move(finding));
    }

    // All four are held by reference, so whatever is passed to the constructor must outlive the
    // checker.
    const RuleReport& rows_;
    const std::vector<PartyMemberReport>& party_;
    const standin::GameData& game_;
    SheetSurvey& survey_;
    FindingList findings_;
};

// The party members in the hero battler set whom the rule paints: `hero 1 "Aldric"`.
std::vector<std::string> VanishingGear::wearersOf(const WardrobeRule& rule, std::int32_t heroSet) const {
    // A member counts only if it is drawn with exactly this hero set and one of its planned layers
    // points at this very rule object. The rule must therefore be the store's own object, not a
    // copy.
    std::vector<std::string> wearers;
    for (const PartyMemberReport& member : party_)
        if (member.battlerSet == heroSet &&
            std::any_of(member.layers.begin(), member.layers.end(),
                        [&](const PartyLayer& layer) { return layer.rule == &rule; }))
            wearers.push_back(
                filledTemplate(codes::wornGearVanishes.wording("hero"), {{"hero", heroText(game_, member.heroId)}}));
    return wearers;
}

// The poses where a hero battler set paints something and the rule's gear paints nothing.
void VanishingGear::check(const WardrobeRule& rule) {
    const PoseMasks gear = survey_.masksOf(rule.paintBattlerSet);
    // Bit p of paints stands for pose p.
    const bool paintsAnything = gear.paints != 0;
    // A set whose sheets are missing or broken is told about with its sheets.
    if (!paintsAnything && gear.sheetTrouble != 0) return;
    for (const std::int32_t heroSet : rule.heroBattlerSets) {
        // Hero sets the game lacks are skipped, so no finding names them.
        if (game_.findBattlerSet(heroSet) == nullptr) continue;
        // These are the poses the hero paints and the gear leaves bare: hero 0b1111 and gear
        // 0b0101 give 0b1010, which is poses 1 and 3.
        const std::uint32_t bare = survey_.masksOf(heroSet).paints & ~gear.paints;
        if (bare == 0) continue;
        // Gear a hero in the party wears blinks before the player's eyes.
        const std::vector<std::string> wearers = paintsAnything ? wearersOf(rule, heroSet) : std::vector<std::string>{};
        // When the list only counts this kind, no wording is built. Gear that paints nothing gets
        // one finding per rule, so in that case the loop stops instead of trying the next hero
        // set.
        if (findings_.countedOnly(wearers.empty() ? codes::gearVanishes : codes::wornGearVanishes)) {
            if (!paintsAnything) break;
            continue;
        }
        std::vector<int> holes;
        // Only the first posesPerBattlerSet bits are read.
        for (int p = 0; p < posesPerBattlerSet; ++p)
            if ((bare >> p & 1u) != 0) holes.push_back(p);
        // A rule with no known lines gets a finding without a line.
        const RuleLines* lines = rows_.linesOf(rule);
        const std::string hero = battlerSetText(game_, heroSet);
        const FindingSubjects subjects{.ruleLine = lines != nullptr ? std::optional(lines->first) : std::nullopt,
                                       .battlerSets = {rule.paintBattlerSet, heroSet}};
        if (!wearers.empty()) {
            tell(codes::wornGearVanishes,
                 {{"gear", battlerSetText(game_, rule.paintBattlerSet)},
                  {"poses", holesText<codes::wornGearVanishes>(holes)},
                  {"hero", hero},
                  {"wearers", wordList(wearers, "and")},
                  {"wear", std::string(wearers.size() == 1 ? codes::wornGearVanishes.wording("oneWears")
                                                           : codes::wornGearVanishes.wording("someWear"))},
                  {"gearId", std::to_string(rule.paintBattlerSet)}},
                 subjects);
            // A worn case is told once and is not told again as plain vanishing gear.
            continue;
        }
        tell(codes::gearVanishes,
             {{"gear", battlerSetText(game_, rule.paintBattlerSet)},
              {"poses", paintsAnything ? holesText<codes::gearVanishes>(holes)
                                       : std::string(codes::gearVanishes.wording("anyPose"))},
              {"consequence", filledTemplate(paintsAnything ? codes::gearVanishes.wording("gearVanishesThere")
                                                            : codes::gearVanishes.wording("gearNeverShows"),
                                             {{"hero", hero}})},
              {"gearId", std::to_string(rule.paintBattlerSet)}},
             subjects);
        // Gear that paints nothing is told about once, with the first hero set that shows bare
        // poses.
        if (!paintsAnything) break;
    }
}

}  // namespace

FindingList vanishingGearFindings(const RuleReport& rows, const RuleStore& store,
                                  const std::vector<PartyMemberReport>& party, const standin::GameData& game,
                                  SheetSurvey& survey) {
    VanishingGear gear(rows, party, game, survey);
    for (const WardrobeRule& rule : store)
        if (game.findBattlerSet(rule.paintBattlerSet) != nullptr) gear.check(rule);
    return gear.take();
}

}  // namespace vestaro::tool
