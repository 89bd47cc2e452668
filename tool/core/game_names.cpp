/*
 * Writes heroes and battler sets as their id followed by the quoted, printable name from
 * game.json. The name is left off when it is empty or the hero is unknown.
 */
#include "core/game_names.h"

#include "printable_text.h"

namespace vestaro::tool {

std::string quotedName(const std::string& name) {
    return name.empty() ? "" : " \"" + common::printable(name) + "\"";
}

std::string battlerSetText(const standin::GameData& game, std::int32_t id) {
    const standin::BattlerSetEntry* set = game.findBattlerSet(id);
    // An unknown battler set is marked as such, while an unknown hero shows only its number.
    if (set == nullptr) return std::to_string(id) + " (not in battlerSets)";
    return std::to_string(id) + quotedName(set->name);
}

std::string heroText(const standin::GameData& game, std::int32_t heroId) {
    const standin::HeroEntry* hero = game.findHero(heroId);
    return std::to_string(heroId) + quotedName(hero != nullptr ? hero->name : "");
}

}  // namespace vestaro::tool
