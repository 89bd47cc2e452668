/*
 * Turns problems in game.json itself into findings. A table count the file does not give gets a
 * finding worded with the count used instead. A battler set listing fewer poses than the per-set
 * maximum gets a finding naming the blank poses after its last listed one. Once the list counts
 * posesMissing findings only, later short sets are no longer worded.
 */
#include "core/game_file_findings.h"

#include <string>

#include "core/finding_codes.h"
#include "core/finding_template.h"
#include "core/game_names.h"

namespace vestaro::tool {
namespace {

// "pose 31 shows" or "poses 4 to 31 show".
std::string posesThatShow(std::size_t first, std::size_t last) {
    // first equals last when a set lacks only its final pose. With 32 poses per set and 31 listed,
    // this gives pose 31.
    if (first == last)
        return filledTemplate(codes::posesMissing.wording("onePoseShows"), {{"pose", std::to_string(first)}});
    return filledTemplate(codes::posesMissing.wording("posesShow"),
                          {{"first", std::to_string(first)}, {"last", std::to_string(last)}});
}

}  // namespace

FindingList gameFileFindings(const standin::GameData& game) {
    FindingList findings;
    const std::string file(standin::gameFileName);
    if (!game.itemCountGiven)
        findings.add(wordedFinding(codes::itemCountMissing, file,
                                   {{"itemCount", std::to_string(game.itemCount)}}));
    if (!game.battlerSetCountGiven)
        findings.add(wordedFinding(codes::battlerSetCountMissing, file,
                                   {{"battlerSetCount", std::to_string(game.battlerSetCount)}}));
    const std::size_t poseCount = standin::maxPosesPerBattlerSet;
    for (std::size_t i = 0; i < game.battlerSets.size(); ++i) {
        const standin::BattlerSetEntry& set = game.battlerSets[i];
        // A set that lists the full count (or more) needs no finding. Skipping it also guarantees
        // that posesThatShow gets first <= last below.
        if (set.poses.size() >= poseCount) continue;
        // Past the ones told, a finding of a game of many short sets is only counted, not worded.
        if (findings.countedOnly(codes::posesMissing)) continue;
        // The blank poses run from the listed count to the last index: 4 of 32 listed gives poses
        // 4 to 31. "index" is the set's position in battlerSets, while "set" names it by id.
        findings.add(wordedFinding(codes::posesMissing, file,
                                   {{"set", battlerSetText(game, set.id)},
                                    {"listed", std::to_string(set.poses.size())},
                                    {"poseCount", std::to_string(poseCount)},
                                    {"blankPoses", posesThatShow(set.poses.size(), poseCount - 1)},
                                    {"index", std::to_string(i)}}));
    }
    return findings;
}

}  // namespace vestaro::tool
