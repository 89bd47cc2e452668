// The game the pass benchmarks play: the demo game's pose sheets written as PNG files into the
// current game folder, a party of four heroes, and the stand-in host bound to the plug-in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo_sheets.h"
#include "rules/wardrobe_rule.h"
#include "standin_host.h"

namespace vestaro::bench {

// Ids of the game's tables that the rules below name.
inline constexpr std::int32_t benchBattlerSetCount = 5000;
inline constexpr std::int32_t benchItemCount = 5000;

// The sheet rows of every battler set's 32 poses, as the demo game lays them out: eight pose rows,
// the poses that share a picture naming the same row. Battler set i + 1 takes them all from demo
// sheet i.
inline constexpr std::array<std::int32_t, 32> benchPoseRows{0, 1, 1, 2, 4, 3, 3, 6, 7, 7, 5,
                                                             2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

class BenchGame {
public:
    // Writes every demo sheet to BattleCharSet/<name>.png under the current directory, builds the
    // party and binds the stand-in host to the plug-in.
    BenchGame();
    ~BenchGame();  // unbinds
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // The demo sheets as drawn, in the demo's order.
    const std::vector<demo::DemoSheet>& sheets() const { return sheets_; }

    // Rules under which each of the four heroes matches exactly four layers: a cloak beneath its
    // own set, then armour, headgear and weapon over it.
    const std::vector<WardrobeRule>& matchingRules() const { return matchingRules_; }

    // `count` rules that no party member matches, each id set holding `idsPerSet` ids. Half of
    // them name the hero's own battler set, so both membership tests run for those; the items are
    // never worn. Layers spread around 0, as in a real rule file.
    std::vector<WardrobeRule> idleRules(std::size_t count, std::size_t idsPerSet) const;

    // The stand-in host's table, bound to the plug-in while the game lives.
    const VestaroHostTable& hostTable() const { return host_->table(); }

    // The party's effective battler sets, in party order.
    const std::vector<std::int32_t>& partyBattlerSets() const { return partyBattlerSets_; }

private:
    std::vector<demo::DemoSheet> sheets_;
    std::vector<WardrobeRule> matchingRules_;
    std::vector<std::int32_t> partyBattlerSets_;
    std::unique_ptr<standin::StandinHost> host_;
};

}  // namespace vestaro::bench
