#include "core/game_file_findings.h"

#include <string>

#include "core/finding_codes.h"
#include "core/game_names.h"

namespace vestaro::tool {
namespace {

// "pose 31 shows" or "poses 4 to 31 show".
std::string posesThatShow(std::size_t first, std::size_t last) {
    return first == last ? "pose " + std::to_string(first) + " shows"
                         : "poses " + std::to_string(first) + " to " + std::to_string(last) + " show";
}

}  // namespace

void addGameFileFindings(const standin::GameData& game, FindingList& findings) {
    const std::string file(standin::gameFileName);
    if (!game.itemCountGiven)
        findings.add(
            {std::string(codes::itemCountMissing), Severity::warning, file, std::nullopt, std::nullopt,
             "no itemCount, so the item table is taken to end at item " +
                 std::to_string(game.itemCount) +
                 ", the largest item listed under items or worn by the party; a rule naming a larger item is dropped",
             "add \"itemCount\": the number of items in the game's database"});
    if (!game.battlerSetCountGiven)
        findings.add(
            {std::string(codes::battlerSetCountMissing), Severity::warning, file, std::nullopt, std::nullopt,
             "no battlerSetCount, so the battler-set table is taken to end at battler set " +
                 std::to_string(game.battlerSetCount) +
                 ", the largest id under battlerSets; a rule naming a larger battler set is dropped",
             "add \"battlerSetCount\": the number of battler sets in the game's database"});
    for (std::size_t i = 0; i < game.battlerSets.size(); ++i) {
        const standin::BattlerSetEntry& set = game.battlerSets[i];
        if (set.poses.size() >= standin::maxPosesPerBattlerSet) continue;
        findings.add(
            {std::string(codes::posesMissing), Severity::warning, file, std::nullopt, std::nullopt,
             "battler set " + battlerSetText(game, set.id) + " lists " +
                 std::to_string(set.poses.size()) + " of its 32 poses, so " +
                 posesThatShow(set.poses.size(), standin::maxPosesPerBattlerSet - 1) +
                 " nothing in battle",
             "list all 32 poses under battlerSets[" + std::to_string(i) + "].poses"});
    }
}

}  // namespace vestaro::tool
