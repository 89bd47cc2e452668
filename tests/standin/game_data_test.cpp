/*
 * Tests the reader that turns a game.json text into a GameData: item and battler set counts,
 * battler sets with their poses, heroes, and a party of four positions. parse and errorOf run
 * parseGameData on literal text, and loadGameData reads the file by name from a temporary game
 * folder. Each refusal is a GameDataError whose message starts with the file name. A line and
 * column follow for text that is not valid JSON, or else the path of the member at fault, and
 * advice comes after a semicolon. Further tests hold the bounds on nesting, text length, values
 * per entry and table memory, and the order in which errors are told.
 */
#include "game_data.h"

#include <cctype>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "special_files.h"
#include "temp_game_folder.h"

namespace vestaro::standin {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every message of the reader starts with the name given here, which is why the expected texts
// below begin with "game.json".
GameData parse(const std::string& text) { return parseGameData(text, "game.json"); }

// Returns the message of a GameDataError, or "(no error)" when the text reads. An exception of any
// other type leaves the test and fails it, so no case can pass by throwing the wrong kind.
std::string errorOf(const std::string& text) {
    try {
        parse(text);
    } catch (const GameDataError& error) {
        return error.what();
    }
    return "(no error)";
}

// Builds a JSON array of count zero rows, each one a pose: posesOf(3) gives "[0,0,0]" and
// posesOf(0) gives "[]".
std::string posesOf(int count) {
    std::string poses = "[";
    for (int i = 0; i < count; ++i) poses += (i == 0 ? "0" : ",0");
    return poses + "]";
}

TEST(GameData, ReadsEveryMemberWithItsDefaults) {
    // Set 3 shows every form of a pose. A plain number is a row on the set's sheet. An object may
    // give row, sheet and kind, and each member it leaves out takes the set's sheet, row 0 or kind
    // 0.
    const GameData game = parse(R"({
      "itemCount": 40,
      "battlerSets": [
        {"id": 3, "name": "Knight", "sheet": "knight",
         "poses": [2, {"row": 5}, {"sheet": "cape", "kind": 255}, {}]},
        {"id": 9, "poses": [-1]}
      ],
      "heroes": [{"id": 1, "name": "Ada", "battlerSet": 3}, {"id": 2, "battlerSet": 0}],
      "party": [null,
                {"hero": 1, "battlerSetOverride": 9,
                 "equipment": {"weapon": -32768, "shield": 32767, "armor": 3, "helmet": 4, "accessory": 5}},
                {"hero": 2}]
    })");
    EXPECT_EQ(game.itemCount, 40);
    EXPECT_EQ(game.battlerSetCount, 9);  // the highest id when not given

    ASSERT_EQ(game.battlerSets.size(), 2u);
    const BattlerSetEntry& knight = game.battlerSets[0];
    EXPECT_EQ(knight.id, 3);
    EXPECT_EQ(knight.name, "Knight");
    ASSERT_EQ(knight.poses.size(), 4u);
    EXPECT_EQ(knight.poses[0].sheet, "knight");  // a plain row uses the set's sheet
    EXPECT_EQ(knight.poses[0].row, 2);
    EXPECT_EQ(knight.poses[1].sheet, "knight");
    EXPECT_EQ(knight.poses[1].row, 5);
    EXPECT_EQ(knight.poses[2].sheet, "cape");
    EXPECT_EQ(knight.poses[2].row, 0);
    EXPECT_EQ(knight.poses[2].kind, 255);
    EXPECT_EQ(knight.poses[3].sheet, "knight");
    EXPECT_EQ(knight.poses[3].kind, 0);
    EXPECT_EQ(game.battlerSets[1].sheet, "");  // no sheet given: poses have none
    EXPECT_EQ(game.battlerSets[1].poses[0].row, -1);

    ASSERT_EQ(game.heroes.size(), 2u);
    EXPECT_EQ(game.heroes[0].name, "Ada");
    EXPECT_EQ(game.heroes[0].battlerSet, 3);

    EXPECT_FALSE(game.party[0].has_value());
    ASSERT_TRUE(game.party[1].has_value());
    EXPECT_EQ(game.party[1]->hero, 1);
    EXPECT_EQ(game.party[1]->battlerSetOverride, 9);
    // Weapon and shield hold the two ends of the signed 16-bit range. The table below refuses one
    // step past either end.
    EXPECT_EQ(game.party[1]->equipment.weapon, -32768);
    EXPECT_EQ(game.party[1]->equipment.shield, 32767);
    EXPECT_EQ(game.party[1]->equipment.armor, 3);
    EXPECT_EQ(game.party[1]->equipment.helmet, 4);
    EXPECT_EQ(game.party[1]->equipment.accessory, 5);
    ASSERT_TRUE(game.party[2].has_value());
    // A party entry without an override or equipment reads both as 0.
    EXPECT_EQ(game.party[2]->battlerSetOverride, 0);
    EXPECT_EQ(game.party[2]->equipment.weapon, 0);
    EXPECT_FALSE(game.party[3].has_value());  // entries past the list are empty positions
}

// An empty object is valid: both counts are 0, both tables are empty, and all four party positions
// are empty.
TEST(GameData, AnEmptyObjectIsAGameWithNothing) {
    const GameData game = parse("{}");
    EXPECT_EQ(game.itemCount, 0);
    EXPECT_EQ(game.battlerSetCount, 0);
    EXPECT_TRUE(game.battlerSets.empty());
    EXPECT_TRUE(game.heroes.empty());
    for (const auto& position : game.party) EXPECT_FALSE(position.has_value());
}

// The party wears items 12, 31 and -5, so the missing itemCount becomes 31. Set ids 9 and 4 give 9
// even though the larger one comes first. The Given flags tell a derived count from a written one.
TEST(GameData, AMissingCountIsTheLargestIdPresentForEitherTable) {
    const std::string tables = R"("battlerSets": [{"id": 9, "poses": []}, {"id": 4, "poses": []}],
        "heroes": [{"id": 1, "battlerSet": 4}],
        "party": [{"hero": 1, "equipment": {"weapon": 12, "accessory": 31}}, null,
                  {"hero": 1, "equipment": {"armor": -5}}])";
    const GameData missing = parse("{" + tables + "}");
    EXPECT_EQ(missing.itemCount, 31);  // the largest item the party wears
    EXPECT_FALSE(missing.itemCountGiven);
    EXPECT_EQ(missing.battlerSetCount, 9);
    EXPECT_FALSE(missing.battlerSetCountGiven);

    // Written counts are kept as they are, even 3 below worn item 31 and 2 below set id 9.
    const GameData given = parse(R"({"itemCount": 3, "battlerSetCount": 2, )" + tables + "}");
    EXPECT_EQ(given.itemCount, 3);
    EXPECT_TRUE(given.itemCountGiven);
    EXPECT_EQ(given.battlerSetCount, 2);
    EXPECT_TRUE(given.battlerSetCountGiven);
}

TEST(GameData, TheVersionIsOneOrMissing) {
    EXPECT_EQ(errorOf(R"({"version": 1})"), "(no error)");
    EXPECT_EQ(errorOf(R"({"version": 2})"),
              "game.json: version: version 2 is newer than this tool reads (1); use a newer "
              "vestaro tool, or write 1 if the file follows that layout");
    // 0 is refused as out of range, without the newer-version advice that 2 gets.
    EXPECT_THAT(errorOf(R"({"version": 0})"), HasSubstr("version: 0 is out of range"));
    EXPECT_THAT(errorOf(R"({"version": "1"})"), HasSubstr("version: expected an integer, found a string"));
}

// The largest inputs the reader accepts: 32 poses in a set and four party entries. One past either
// bound (33 poses, 5 entries) is refused in the table below.
TEST(GameData, TakesTheLimitsThemselves) {
    const GameData game = parse(R"({"battlerSetCount": 2,
        "battlerSets": [{"id": 5, "poses": )" + posesOf(32) + R"(}],
        "heroes": [{"id": 1, "battlerSet": 5}],
        "party": [{"hero": 1}, {"hero": 1}, {"hero": 1}, {"hero": 1}]})");
    EXPECT_EQ(game.battlerSetCount, 2);  // as given, even below the highest id
    EXPECT_EQ(game.battlerSets[0].poses.size(), 32u);
    EXPECT_TRUE(game.party[3].has_value());
}

// One refusal case: the text, the member path expected right after "game.json: ", and a piece of
// the problem statement. The field what names the case.
struct MemberErrorCase {
    const char* what;
    std::string text;
    const char* path;     // the member named after the file
    const char* problem;  // part of what is said about it
};

// Names the case in test listings.
void PrintTo(const MemberErrorCase& c, std::ostream* os) { *os << c.what; }

class GameDataMemberError : public ::testing::TestWithParam<MemberErrorCase> {};

// Every member error takes the form "game.json: <path>: <problem>; <advice>", and the "; " check
// stands for the advice part.
TEST_P(GameDataMemberError, NamesTheFileThePathAndTheProblem) {
    const MemberErrorCase& c = GetParam();
    const std::string message = errorOf(c.text);
    EXPECT_THAT(message, StartsWith(std::string("game.json: ") + c.path + ": ")) << c.what;
    EXPECT_THAT(message, HasSubstr(c.problem)) << c.what;
    EXPECT_THAT(message, HasSubstr("; ")) << c.what << ": says what to do";
}

// A hero the reader accepts, so the party cases below are refused at party rather than at the
// heroes table, whose errors are told first.
const std::string heroJson = R"({"id": 1, "battlerSet": 1})";

// Integers written as strings or fractions are refused. Counts below 0 or past 2147483647, ids of
// 0, pose kinds past 255 and equipment outside signed 16 bits are out of range. A reused id names
// the entry that used it first.
INSTANTIATE_TEST_SUITE_P(
    Table, GameDataMemberError,
    ::testing::Values(
        MemberErrorCase{"not an object", "[]", "top level", "expected an object"},
        MemberErrorCase{"unknown top member", R"({"weapons": 3})", "weapons", "unknown member"},
        MemberErrorCase{"items not a list", R"({"items": 3})", "items", "expected an array"},
        MemberErrorCase{"item slot not a keyword",
                        R"({"items": [{"id": 4, "name": "Cap", "slot": "helmet"}]})",
                        "items[0].slot", "\"helmet\" is not a slot"},
        MemberErrorCase{"item id twice", R"({"items": [{"id": 4}, {"id": 4}]})", "items[1].id",
                        "already used by items[0]"},
        MemberErrorCase{"string count", R"({"itemCount": "3"})", "itemCount", "expected an integer"},
        MemberErrorCase{"fraction", R"({"itemCount": 1.5})", "itemCount", "expected an integer"},
        MemberErrorCase{"negative count", R"({"itemCount": -1})", "itemCount", "out of range"},
        MemberErrorCase{"count past 32 bits", R"({"itemCount": 2147483648})", "itemCount",
                        "out of range"},
        MemberErrorCase{"huge unsigned", R"({"battlerSetCount": 18446744073709551615})",
                        "battlerSetCount", "out of range"},
        MemberErrorCase{"sets not an array", R"({"battlerSets": {}})", "battlerSets",
                        "expected an array"},
        MemberErrorCase{"set not an object", R"({"battlerSets": [7]})", "battlerSets[0]",
                        "expected an object"},
        MemberErrorCase{"set without id", R"({"battlerSets": [{"poses": []}]})",
                        "battlerSets[0].id", "missing"},
        MemberErrorCase{"set id 0", R"({"battlerSets": [{"id": 0, "poses": []}]})",
                        "battlerSets[0].id", "out of range"},
        MemberErrorCase{"set id twice",
                        R"({"battlerSets": [{"id": 4, "poses": []}, {"id": 2, "poses": []},
                                            {"id": 4, "poses": []}]})",
                        "battlerSets[2].id", "already used by battlerSets[0]"},
        MemberErrorCase{"set without poses", R"({"battlerSets": [{"id": 1}]})",
                        "battlerSets[0].poses", "missing"},
        MemberErrorCase{"33 poses", R"({"battlerSets": [{"id": 1, "poses": )" + posesOf(33) + "}]}",
                        "battlerSets[0].poses", "33 poses"},
        MemberErrorCase{"set name a number", R"({"battlerSets": [{"id": 1, "name": 5, "poses": []}]})",
                        "battlerSets[0].name", "expected a string"},
        MemberErrorCase{"unknown set member",
                        R"({"battlerSets": [{"id": 1, "poses": [], "rows": 2}]})",
                        "battlerSets[0].rows", "unknown member"},
        MemberErrorCase{"pose a string", R"({"battlerSets": [{"id": 1, "poses": [0, "up"]}]})",
                        "battlerSets[0].poses[1]", "expected an integer or an object"},
        MemberErrorCase{"pose row past 32 bits",
                        R"({"battlerSets": [{"id": 1, "poses": [2147483648]}]})",
                        "battlerSets[0].poses[0]", "out of range"},
        MemberErrorCase{"pose kind 256",
                        R"({"battlerSets": [{"id": 1, "poses": [{"kind": 256}]}]})",
                        "battlerSets[0].poses[0].kind", "out of range"},
        MemberErrorCase{"pose sheet a number",
                        R"({"battlerSets": [{"id": 1, "poses": [{"sheet": 3}]}]})",
                        "battlerSets[0].poses[0].sheet", "expected a string"},
        MemberErrorCase{"unknown pose member",
                        R"({"battlerSets": [{"id": 1, "poses": [{"flip": true}]}]})",
                        "battlerSets[0].poses[0].flip", "unknown member"},
        MemberErrorCase{"hero without battler set", R"({"heroes": [{"id": 1}]})",
                        "heroes[0].battlerSet", "missing"},
        MemberErrorCase{"hero id twice", R"({"heroes": [)" + heroJson + ", " + heroJson + "]}",
                        "heroes[1].id", "already used by heroes[0]"},
        MemberErrorCase{"unknown hero member",
                        R"({"heroes": [{"id": 1, "battlerSet": 1, "class": 2}]})",
                        "heroes[0].class", "unknown member"},
        MemberErrorCase{"five party entries",
                        R"({"heroes": [)" + heroJson + R"(], "party": [null, null, null, null, null]})",
                        "party", "5 entries"},
        MemberErrorCase{"party entry a number", R"({"party": [3]})", "party[0]",
                        "expected an object"},
        MemberErrorCase{"party entry without hero", R"({"party": [{}]})", "party[0].hero",
                        "missing"},
        MemberErrorCase{"party hero unknown",
                        R"({"heroes": [)" + heroJson + R"(], "party": [{"hero": 1}, {"hero": 9}]})",
                        "party[1].hero", "no hero has id 9"},
        MemberErrorCase{"override a string",
                        R"({"heroes": [)" + heroJson + R"(], "party": [{"hero": 1, "battlerSetOverride": "2"}]})",
                        "party[0].battlerSetOverride", "expected an integer"},
        MemberErrorCase{"equipment an array",
                        R"({"heroes": [)" + heroJson + R"(], "party": [{"hero": 1, "equipment": []}]})",
                        "party[0].equipment", "expected an object"},
        MemberErrorCase{"weapon past 16 bits",
                        R"({"heroes": [)" + heroJson +
                            R"(], "party": [null, {"hero": 1, "equipment": {"weapon": 40000}}]})",
                        "party[1].equipment.weapon", "out of range"},
        MemberErrorCase{"accessory below 16 bits",
                        R"({"heroes": [)" + heroJson +
                            R"(], "party": [{"hero": 1, "equipment": {"accessory": -32769}}]})",
                        "party[0].equipment.accessory", "out of range"},
        MemberErrorCase{"unknown slot",
                        R"({"heroes": [)" + heroJson +
                            R"(], "party": [{"hero": 1, "equipment": {"ring": 1}}]})",
                        "party[0].equipment.ring", "unknown member"}),
    [](const ::testing::TestParamInfo<MemberErrorCase>& param) {
        // gtest accepts only letters, digits and underscores in a parameter name, so the other
        // characters of what are dropped: "33 poses" becomes "33poses". Each what must stay
        // distinct after this.
        std::string name;
        for (const char* c = param.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
        return name;
    });

TEST(GameData, ASyntaxErrorNamesTheLineAndColumn) {
    const std::string message = errorOf("{\n  \"itemCount\": 1,\n  \"heroes\": [,]\n}");
    EXPECT_THAT(message, StartsWith("game.json:3:14: JSON syntax error: "));
    EXPECT_THAT(message, HasSubstr("; "));
    // Empty text is refused at its very start, 1:1. An unclosed object is refused somewhere on its
    // only line.
    EXPECT_THAT(errorOf(""), StartsWith("game.json:1:1: JSON syntax error: "));
    EXPECT_THAT(errorOf("{\"itemCount\": 1"), StartsWith("game.json:1:"));
}

TEST(GameData, ANumberBeyondEveryNumberTypeNamesTheLineAndColumn) {
    // The parser refuses it as out of range rather than as a syntax error; it is still a refusal
    // of the file with a position, never an error of another kind.
    EXPECT_EQ(errorOf("{\n  \"itemCount\": 1e999}"),
              "game.json:2:16: JSON number out of range: number overflow parsing '1e999'; correct the "
              "text there");
    // Column 38 is the minus sign, the first character of the number.
    EXPECT_THAT(errorOf(R"({"battlerSets": [{"id": 1, "poses": [-1.5e400]}]})"),
                StartsWith("game.json:1:38: JSON number out of range: "));
}

// A repeated name is refused at any depth (top level, inside a hero, inside a pose), and its path
// names the member itself.
TEST(GameData, AMemberGivenTwiceIsRefused) {
    const std::string twice = "given twice in one object, and JSON readers differ on which of the two "
                              "they keep; keep the one you mean and remove the other";
    EXPECT_EQ(errorOf(R"({"itemCount": 1, "itemCount": 7})"), "game.json: itemCount: " + twice);
    EXPECT_EQ(errorOf(R"({"heroes": [{"id": 1, "battlerSet": 1, "name": "A", "name": "B"}]})"),
              "game.json: heroes[0].name: " + twice);
    EXPECT_EQ(errorOf(R"({"battlerSets": [{"id": 1, "poses": [{"row": 1, "row": 2}]}]})"),
              "game.json: battlerSets[0].poses[0].row: " + twice);
    // The same name in two objects is no duplicate.
    EXPECT_EQ(errorOf(R"({"heroes": [{"id": 1, "battlerSet": 1}, {"id": 2, "battlerSet": 1}]})"),
              "(no error)");
}

// Whatever a file within the size limit holds, reading it holds the game and one entry: nesting,
// texts, entries and the tables read are bounded, and each bound names where it was reached.
TEST(GameData, ReadingStopsAtItsLimitsAndSaysWhere) {
    // Five million brackets, far past the bound, are refused with a path that has one [0] for each
    // array entered up to the limit.
    const std::string deep = std::string(5'000'000, '[');
    EXPECT_EQ(errorOf(deep),
              "game.json: [0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
              "[0][0][0][0][0][0]: more than 32 levels of nested arrays and objects, far more than "
              "game.json has (a pose is the fifth level); remove the extra brackets");
    // Nesting below a member extends that member's path: row is followed by the indexes of the
    // arrays opened inside it.
    EXPECT_THAT(errorOf(R"({"battlerSets": [{"id": 1, "poses": [{"row": )" + std::string(40, '[') + "}]}]}"),
                StartsWith("game.json: battlerSets[0].poses[0].row[0][0][0]"));
    // The same nesting within the limit is read, and refused for what it is.
    EXPECT_THAT(errorOf(R"({"weapons": )" + std::string(30, '[') + std::string(30, ']') + "}"),
                StartsWith("game.json: weapons: unknown member"));

    // The default text bound, which the message gives as 4096 bytes. A name one byte longer is
    // refused, and a name of exactly that length (substr(1)) is read whole.
    const std::size_t maxTextBytes = GameReadLimits{}.textBytes;
    const std::string longName(maxTextBytes + 1, 'x');
    EXPECT_EQ(errorOf(R"({"heroes": [{"id": 1, "battlerSet": 1, "name": ")" + longName + "\"}]}"),
              "game.json: heroes[0].name: a text of 4097 bytes, more than the 4096 a text in game.json "
              "may hold; shorten it");
    EXPECT_EQ(parse(R"({"heroes": [{"id": 1, "battlerSet": 1, "name": ")" + longName.substr(1) + "\"}]}")
                  .heroes[0].name.size(), maxTextBytes);
    // A member name over the bound is refused too. Its path shows only the name's first 64 bytes
    // and then "...", which keeps the message short.
    EXPECT_THAT(errorOf(R"({"heroes": [{")" + longName + R"(": 1}]})"),
                StartsWith("game.json: heroes[0]." + std::string(64, 'x') + "...: a member name of 4097 bytes"));

    // 2001 zeros as poses reach the bound of 1024 values per entry before the 32-pose bound, so
    // the refusal names the battler set, not its poses.
    std::string manyValues = R"({"battlerSets": [{"id": 1, "poses": [)";
    for (int i = 0; i < 2000; ++i) manyValues += "0,";
    EXPECT_EQ(errorOf(manyValues + "0]}]}"),
              "game.json: battlerSets[0]: more than 1024 values in one entry, far more than any entry of "
              "game.json holds (a battler set of 32 poses holds about 130); remove what does not belong "
              "there");
}

// Every pose holds its set's sheet name, so the tables read can take far more memory than the
// file's size: they are bounded as they grow. Held here with a small bound; the hostile-input
// table holds the real one.
TEST(GameData, TheTablesReadAreBounded) {
    // The table bound is 1 MiB here. Each pose carries its set's 1000-byte sheet name, so a set of
    // 32 poses takes roughly 32 KB. 25 sets (about 800 KB) fit, but 40 (about 1.28 MB) pass
    // 1048576 bytes near the 33rd set. That index is somewhere in the thirties, which is why only
    // "battlerSets[3" is matched.
    GameReadLimits limits;
    limits.tableBytes = 1 << 20;
    const auto sets = [](int count) {
        std::string text = R"({"battlerSets": [)";
        for (int id = 1; id <= count; ++id)
            text += (id > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(id) + R"(, "sheet": ")" +
                    std::string(1000, 's') + R"(", "poses": )" + posesOf(32) + "}";
        return text + "]}";
    };
    EXPECT_EQ(parseGameData(sets(25), "game.json", limits).battlerSets.size(), 25u);
    try {
        parseGameData(sets(40), "game.json", limits);
        FAIL() << "40 sets of 32 poses with a sheet name of 1000 bytes read within 1 MiB";
    } catch (const GameDataError& error) {
        EXPECT_THAT(error.what(), StartsWith("game.json: battlerSets[3"));
        EXPECT_THAT(error.what(), HasSubstr("]: the game's tables take more than 1048576 bytes of memory up "
                                            "to here, more than vestaro reads; remove the entries the game "
                                            "does not use"));
    }
}

TEST(GameData, ANulByteNamesItsCause) {
    EXPECT_EQ(errorOf(std::string("{\"itemCount\": 1}\0\0", 18)),
              "game.json:1:17: a NUL byte, which JSON text never holds (the file is damaged, or not "
              "text); remove it, or restore the file");
    EXPECT_THAT(errorOf(std::string("{\n \"heroes\": [\0]}", 17)), StartsWith("game.json:2:13: a NUL byte, "));
    // UTF-16, with its byte order mark or without.
    for (const std::string& utf16 : {std::string("\xFF\xFE{\0}\0", 6), std::string("{\0}\0", 4),
                                     std::string("\0{\0}", 4)})
        EXPECT_THAT(errorOf(utf16), HasSubstr(": a NUL byte: the file is UTF-16 text, and game.json is "
                                              "read as UTF-8; save it as UTF-8"));
}

// The order in which a file's errors are told stays the order of the top level's members,
// whatever order the file gives them in; a syntax error anywhere comes first.
TEST(GameData, ErrorsAreToldInTheOrderOfTheMembers) {
    // version is told first although the file gives it last. Without version, the missing
    // battlerSet of heroes[0] is told before party's unknown hero 9.
    EXPECT_THAT(errorOf(R"({"party": [{"hero": 9}], "heroes": [{"id": 1}], "version": 2})"),
                StartsWith("game.json: version: version 2 is newer"));
    EXPECT_THAT(errorOf(R"({"party": [{"hero": 9}], "heroes": [{"id": 1}]})"),
                StartsWith("game.json: heroes[0].battlerSet: missing"));
    // Both unknown members are told before the heroes error, and apple before zebra although the
    // file gives zebra first.
    EXPECT_THAT(errorOf(R"({"zebra": 1, "heroes": [{"id": 1}], "apple": 2})"),
                StartsWith("game.json: apple: unknown member"));
    // The missing closing brace at the end is told with a position, ahead of the heroes error
    // earlier in the text.
    EXPECT_THAT(errorOf(R"({"heroes": [{"id": 1}], "items": 3)"), StartsWith("game.json:1:"));
}

// Each special kind is made as game.json in its own fresh folder. loadGameData must refuse it with
// a message naming what the path is.
TEST(GameData, OnlyARegularFileIsRead) {
    // A folder would read as empty text, a FIFO would wait for a writer, a device never ends.
    const std::pair<fake::SpecialFile, const char*> cases[] = {
        {fake::SpecialFile::folder, "game.json: cannot be read (it is a folder, not a file); "},
        {fake::SpecialFile::fifo, "game.json: cannot be read (it is a FIFO, not a file); "},
        {fake::SpecialFile::device, "game.json: cannot be read (it is a device, not a file); "},
        {fake::SpecialFile::linkLoop,
         "game.json: cannot be read (it is a link that leads back to itself (a loop of links)); "},
    };
    for (const auto& [kind, message] : cases) {
        fake::TempGameFolder folder;
        fake::makeSpecialFile(folder.path() / "game.json", kind);
        try {
            loadGameData("game.json");
            ADD_FAILURE() << "no error for a " << fake::nameOf(kind);
        } catch (const GameDataError& error) {
            EXPECT_THAT(error.what(), StartsWith(message));
        }
    }
}

TEST(GameData, AMissingFileIsNamed) {
    // With no game.json present, the read fails as a GameDataError and not as an exception of
    // another kind.
    fake::TempGameFolder folder;
    try {
        loadGameData("game.json");
        FAIL() << "no error";
    } catch (const GameDataError& error) {
        EXPECT_THAT(error.what(), StartsWith("game.json: cannot be read"));
    }
    // Once the file exists, its content error (hero 2 with no heroes table) comes through
    // loadGameData with the same file-name prefix. The inner catch checks the message and
    // rethrows, so that EXPECT_THROW still checks the type.
    folder.addFile("game.json", R"({"party": [{"hero": 2}]})");
    EXPECT_THROW(
        {
            try {
                loadGameData("game.json");
            } catch (const GameDataError& error) {
                EXPECT_THAT(error.what(), StartsWith("game.json: party[0].hero: "));
                throw;
            }
        },
        GameDataError);
}

}  // namespace
}  // namespace vestaro::standin
