// What check says about game.json itself: a missing count, taken from the ids present, is said
// for either table alike, and a battler set short of 32 poses names the poses that show nothing.
#include "core/game_file_findings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vestaro::tool {
namespace {

// Parses the text as game data, runs the game-file checks and turns each finding, in sorted order,
// into "code message / hint" so that one vector comparison covers code, wording and order; it also
// expects every finding to be about game.json.
std::vector<std::string> messagesFor(const std::string& gameJson) {
    const FindingList findings = gameFileFindings(standin::parseGameData(gameJson, "game.json"));
    std::vector<std::string> messages;
    for (const Finding& finding : findings.sorted()) {
        EXPECT_EQ(finding.file, "game.json");
        messages.push_back(finding.code + " " + finding.message + " / " + finding.hint);
    }
    return messages;
}

// Builds a JSON array of `count` zeros, e.g. poses(3) gives "[0,0,0]" and poses(0) gives "[]".
std::string poses(int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += i == 0 ? "0" : ",0";
    return list + "]";
}

TEST(GameFileFindings, MissingCountsAndShortBattlerSetsAreSaid) {
    // Three battler sets with ids 2, 7 and 3 holding 32, 4 and 31 poses; the party wears items 26
    // and 12. With no counts given, the largest item (26) and the largest set id (7) set where
    // each table is taken to end.
    const std::string sets = R"("battlerSets": [{"id": 2, "name": "Knight", "poses": )" + poses(32) +
                             R"(}, {"id": 7, "poses": )" + poses(4) + R"(}, {"id": 3, "poses": )" +
                             poses(31) + R"(}], "heroes": [{"id": 1, "battlerSet": 2}],
        "party": [{"hero": 1, "equipment": {"helmet": 26, "weapon": 12}}])";
    // Sorted, the two missing counts come first, then one V210 per short set in listing order: 4
    // poses leave poses 4 to 31 empty, 31 poses leave only pose 31.
    EXPECT_EQ(messagesFor("{" + sets + "}"),
              (std::vector<std::string>{
                  "V208 no itemCount, so the item table is taken to end at item 26, the largest "
                  "item listed under items or worn by the party; a rule naming a larger item is dropped / add \"itemCount\": the "
                  "number of items in the game's database",
                  "V209 no battlerSetCount, so the battler-set table is taken to end at battler set 7, the "
                  "largest id under battlerSets; a rule naming a larger battler set is dropped / add "
                  "\"battlerSetCount\": the number of battler sets in the game's database",
                  "V210 battler set 7 lists 4 of its 32 poses, so poses 4 to 31 show nothing in battle / "
                  "list all 32 poses under battlerSets[1].poses",
                  "V210 battler set 3 lists 31 of its 32 poses, so pose 31 shows nothing in battle / list "
                  "all 32 poses under battlerSets[2].poses"}));
    // Both counts are given and the text is cut before set 7 and closed with "]}", so only set 2
    // with its 32 poses is left, and the heroes and party go with the cut; no finding is expected.
    EXPECT_EQ(messagesFor(R"({"itemCount": 40, "battlerSetCount": 9, )" + sets.substr(0, sets.find(R"(, {"id": 7)")) + "]}"),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace vestaro::tool
