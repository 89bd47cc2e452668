// Any bytes as a game.json: reading either refuses with a message, or gives game data whose
// invariants hold (ids unique, at most 4 party positions and 32 poses per battler set, every
// party hero listed among the heroes). Any other exception escapes and is a finding.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "game_data.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vestaro::standin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameData game;
    try {
        game = parseGameData(text, "game.json");
    } catch (const GameDataError& error) {
        require(std::string_view(error.what()).starts_with("game.json"));
        return 0;
    }

    std::set<std::int32_t> setIds;
    for (const BattlerSetEntry& set : game.battlerSets) {
        require(set.id >= 1 && setIds.insert(set.id).second);
        require(set.poses.size() <= maxPosesPerBattlerSet);
    }
    require(game.itemCount >= 0 && game.battlerSetCount >= 0);
    std::set<std::int32_t> heroIds;
    for (const HeroEntry& hero : game.heroes) require(hero.id >= 1 && heroIds.insert(hero.id).second);
    require(game.party.size() <= maxPartySize);
    for (const auto& entry : game.party)
        if (entry) require(game.findHero(entry->hero) != nullptr);
    return 0;
}
