// Any bytes as a game.json: reading either refuses with a message, or gives game data whose
// invariants hold (ids unique, at most 4 party positions and 32 poses per battler set, every
// party hero listed among the heroes, no text past its limit). Each input is read twice, with the
// tool's limits and with limits scaled down so that inputs of a few kilobytes reach every one of
// them: a smaller limit may only refuse more, never read the file otherwise. Any other exception
// escapes and is a finding.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>

#include "fuzz_require.h"
#include "game_data.h"

namespace {

using namespace vestaro::standin;

using vestaro::fuzz::require;

std::optional<GameData> read(std::string_view text, const GameReadLimits& limits) {
    try {
        return parseGameData(text, "game.json", limits);
    } catch (const GameDataError& error) {
        require(std::string_view(error.what()).starts_with("game.json"));
        return std::nullopt;
    }
}

void requireInvariants(const GameData& game, const GameReadLimits& limits) {
    std::set<std::int32_t> setIds;
    for (const BattlerSetEntry& set : game.battlerSets) {
        require(set.id >= 1 && setIds.insert(set.id).second);
        require(set.poses.size() <= maxPosesPerBattlerSet);
        require(set.name.size() <= limits.textBytes && set.sheet.size() <= limits.textBytes);
    }
    require(game.itemCount >= 0 && game.battlerSetCount >= 0);
    std::set<std::int32_t> heroIds;
    for (const HeroEntry& hero : game.heroes) {
        require(hero.id >= 1 && heroIds.insert(hero.id).second);
        require(hero.name.size() <= limits.textBytes);
    }
    require(game.party.size() <= maxPartySize);
    for (const auto& entry : game.party)
        if (entry) require(game.findHero(entry->hero) != nullptr);
}

bool sameGame(const GameData& a, const GameData& b) {
    if (a.itemCount != b.itemCount || a.battlerSetCount != b.battlerSetCount ||
        a.battlerSets.size() != b.battlerSets.size() || a.heroes.size() != b.heroes.size() ||
        a.items.has_value() != b.items.has_value() || (a.items && a.items->size() != b.items->size()))
        return false;
    for (std::size_t i = 0; i < a.battlerSets.size(); ++i)
        if (a.battlerSets[i].id != b.battlerSets[i].id || a.battlerSets[i].sheet != b.battlerSets[i].sheet ||
            a.battlerSets[i].poses.size() != b.battlerSets[i].poses.size())
            return false;
    for (std::size_t i = 0; i < a.heroes.size(); ++i)
        if (a.heroes[i].id != b.heroes[i].id || a.heroes[i].name != b.heroes[i].name) return false;
    for (std::size_t p = 0; p < maxPartySize; ++p)
        if (a.party[p].has_value() != b.party[p].has_value() ||
            (a.party[p] && a.party[p]->hero != b.party[p]->hero))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GameReadLimits limits;
    // The tool's limits scaled by 1/128, as its 32 MiB file limit scales to the long fuzz runs'
    // 256 KiB inputs; the depth by 1/4, and texts to 64 bytes.
    GameReadLimits scaled;
    scaled.depth = limits.depth / 4;
    scaled.textBytes = 64;
    scaled.entryValues = limits.entryValues / 8;
    scaled.tableBytes = limits.tableBytes / 128;

    const std::optional<GameData> game = read(text, limits);
    if (game) requireInvariants(*game, limits);
    const std::optional<GameData> small = read(text, scaled);
    if (small) {
        requireInvariants(*small, scaled);
        require(game && sameGame(*game, *small));
    }
    return 0;
}
