// Gear a hero wears that rules paint, but only for other battler sets: the hero is drawn without it
// and the plug-in says nothing. It is what a hero battler set list that lost an id looks like from
// the party's side, and what a game maker asks first ("why is Osric bare?").
#pragma once

#include <cstdint>
#include <vector>

#include "core/finding_list.h"
#include "core/game_facts.h"
#include "core/party_member.h"
#include "core/rule_report.h"
#include "game_data.h"
#include "rules/rule_store.h"

namespace vestaro::tool {

struct BareGear {
    EquipSlot slot = noSlot;
    std::int32_t item = 0;
    // Every stored rule that paints the item in that slot; none of them lists the hero's set.
    std::vector<const WardrobeRule*> rules;
};

// The items worn by a hero of battler set `battlerSet` that some rule paints in their slot while no
// such rule lists that battler set, in the slots' order.
std::vector<BareGear> gearPaintedOnlyForOthers(std::int32_t battlerSet, const standin::Equipment& worn,
                                               const RuleStore& store);

// What the party loses, once its layers are planned: the finding of the rows whose id lists were
// split (codes::splitLists), naming the heroes who lose gear by them, and one for each item a party
// member wears that rules paint only for others (codes::gearPaintedForOthers; a rule of a split row
// is the split's, not told again). `rows` gave the rules of `store`.
FindingList lostGearFindings(const RuleReport& rows, const RuleStore& store,
                             const std::vector<PartyMemberReport>& party, const standin::GameData& game,
                             const GameFacts& facts);

}  // namespace vestaro::tool
