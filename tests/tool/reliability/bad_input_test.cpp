// Bad input to the vestaro tool, one row per case: the real binary runs over a copy of the bundled
// demo game spoiled in one way, and the row gives the exit status and the exact message. Hostile
// files (special files, huge and crafted ones) have their own table in hostile_input_test.cpp.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_json_output.h"
#include "special_files.h"
#include "temp_game_folder.h"
#include "watched_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the tool in `folder`; a run that has not ended after five minutes is killed and fails.
WatchedRun runTool(const fs::path& folder, const std::vector<std::string>& arguments) {
    // The limit passed is 300 seconds. Every run, failed or not, hands its arguments, exit status
    // and standard output to expectSchemaValidOutput, so each row also checks the output's form.
    const WatchedRun run = runWatched(folder, arguments, 300);
    // A run still going counts as a failure, but the run is still returned so the caller's own
    // checks report as well.
    EXPECT_TRUE(run.ended) << "still running: " << ::testing::PrintToString(arguments);
    expectSchemaValidOutput(arguments, run.exitStatus, run.out);
    return run;
}

void writeFile(const fs::path& file, const std::string& content) {
    // Binary and truncating, so the file holds exactly `content`: no newline translation, and
    // nothing is left from an older, longer file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

void replaceWithFolder(const fs::path& file) {
    // The file is removed first, then a folder with a child "inside" is made at the same path, so
    // the path is a folder that is not empty.
    fs::remove(file);
    fs::create_directories(file / "inside");
}

// A temporary folder with a copy of the demo game in "game"; the tool runs in the folder itself.
class BadInput : public ::testing::Test {
protected:
    BadInput() {
        // VESTARO_SOURCE_DIR is a string literal, joined with other literals in the table below.
        // Each test gets a fresh copy, so one row's spoiling never reaches another.
        const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
        fs::create_directories(game());
        // Only these three parts are copied. With the recursive option, the two folders come with
        // their contents and game.json is copied as a file.
        for (const char* part : {"game.json", "BattleCharSet", "OndrelPlugins"})
            fs::copy(demo / part, game() / part, fs::copy_options::recursive);
    }

    // The tool runs in root(), so arguments written as "game" and "out" resolve against it. out()
    // must not exist after a failed run.
    fs::path root() const { return folder_.path(); }
    fs::path game() const { return folder_.path() / "game"; }
    fs::path rules() const { return game() / "OndrelPlugins" / "Vestaro.csv"; }
    fs::path out() const { return folder_.path() / "out"; }

    fake::TempGameFolder folder_;
};

// One row of gameCases. A null spoil leaves the copy untouched, and empty arguments mean the
// default preview of {game} into {out}.
struct BadInputCase {
    const char* what;
    std::function<void(const fs::path& game)> spoil;  // what is wrong with the game folder
    std::vector<std::string> arguments;               // {root}, {game}, {out} stand for the paths
    int exitStatus;
    std::string message;  // all of standard error, with the same stand-ins
};

// GoogleTest prints a parameter through this overload, so a failure names the row by `what`
// instead of dumping the whole struct.
void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.what; }

// Worked example: with root "/tmp/r", "{root}/plain/out" becomes "/tmp/r/plain/out". Moving `at`
// past the inserted path means a path that itself holds a placeholder is not rewritten again, so
// the loop ends.
std::string withPaths(std::string text, const fs::path& root) {
    const std::pair<std::string, std::string> names[] = {{"{game}", (root / "game").string()},
                                                         {"{out}", (root / "out").string()},
                                                         {"{root}", root.string()}};
    for (const auto& [name, path] : names)
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
            text.replace(at, name.size(), path), at += path.size();
    return text;
}

// The text is captured by value, so the returned function stays usable from the static table after
// the temporary string is gone.
std::function<void(const fs::path&)> gameJson(std::string text) {
    return [text](const fs::path& game) { writeFile(game / "game.json", text); };
}

// Hero 1 on battler set 1, spliced into rows that need a valid hero so that only the part under
// test is wrong.
const std::string hero = R"({"id": 1, "battlerSet": 1})";

// zeros(3) gives "0, 0, 0". Any count below 2 gives "0", a single entry.
std::string zeros(int count) {
    std::string list = "0";
    for (int i = 1; i < count; ++i) list += ", 0";
    return list;
}

// Each spoil receives the game folder, so rows that need a file beside it reach it through
// game/... Refusals expect exit 2. A preview that only warns expects 0, with the warning as all of
// its standard error. The demo path in the "missing game.json" row is joined at compile time, so
// withPaths leaves it alone.
const BadInputCase gameCases[] = {
    {"missing game folder", nullptr, {"preview", "{root}/no-such-game", "--out", "{out}"}, 2,
     "vestaro: {root}/no-such-game: cannot enter the game folder (No such file or "
     "directory); pass an existing game folder as GAME_DIR\n"},
    {"game folder that is a file", [](const fs::path& game) { writeFile(game / ".." / "plain", "x"); },
     {"preview", "{root}/plain", "--out", "{out}"}, 2,
     "vestaro: {root}/plain: cannot enter the game folder (Not a directory); pass an "
     "existing game folder as GAME_DIR\n"},
    {"missing game.json", [](const fs::path& game) { fs::remove(game / "game.json"); }, {}, 2,
     "vestaro: {game}: not a game folder (it holds no game.json); start a game there with vestaro "
     "init {game}; or name a game folder, such as the bundled demo: vestaro preview "
     VESTARO_SOURCE_DIR "/examples/demo\n"},
    {"game.json that is a folder", [](const fs::path& game) { replaceWithFolder(game / "game.json"); },
     {}, 2,
     "vestaro: {game}/game.json: cannot be read (it is a folder, not a file); game.json must be a file "
     "that holds the game's database and party\n"},
    {"unknown member", gameJson(R"({"heros": []})"), {}, 2,
     "vestaro: {game}/game.json: heros: unknown member; the members allowed here are "
     "version, itemCount, items, battlerSets, battlerSetCount, heroes, party\n"},
    {"wrong type", gameJson(R"({"itemCount": "40"})"), {}, 2,
     "vestaro: {game}/game.json: itemCount: expected an integer, found a string; use an "
     "integer from 0 to 2147483647\n"},
    {"out of range", gameJson(R"({"heroes": [)" + hero +
                              R"(], "party": [{"hero": 1, "equipment": {"weapon": 70000}}]})"),
     {}, 2,
     "vestaro: {game}/game.json: party[0].equipment.weapon: 70000 is out of range; use an "
     "integer from -32768 to 32767\n"},
    {"duplicate id", gameJson(R"({"battlerSets": [{"id": 1, "poses": []}, {"id": 1, "poses": []}]})"),
     {}, 2,
     "vestaro: {game}/game.json: battlerSets[1].id: id 1 is already used by battlerSets[0]; "
     "give each battler set its own id\n"},
    {"unknown hero in party", gameJson(R"({"heroes": [)" + hero + R"(], "party": [{"hero": 2}]})"),
     {}, 2,
     "vestaro: {game}/game.json: party[0].hero: no hero has id 2; use the id of one of the "
     "heroes listed under heroes\n"},
    {"too many poses", gameJson(R"({"battlerSets": [{"id": 1, "poses": [)" + zeros(33) + "]}]}"),
     {}, 2,
     "vestaro: {game}/game.json: battlerSets[0].poses: 33 poses; a battler set has at most "
     "32 poses, so remove the extra ones\n"},
    {"too many party members",
     gameJson(R"({"heroes": [)" + hero + R"(], "party": [null, null, null, null, {"hero": 1}]})"), {},
     2,
     "vestaro: {game}/game.json: party: 5 entries; a party has at most 4 positions, so remove "
     "the extra entries\n"},
    {"syntax error", gameJson("{\n  \"party\": [}\n"), {}, 2,
     "vestaro: {game}/game.json:2:13: JSON syntax error: syntax error while parsing value - "
     "unexpected '}'; expected '[', '{', or a literal; correct the text there\n"},
    {"number beyond every number type", gameJson("{\"itemCount\": 1e999}"), {}, 2,
     "vestaro: {game}/game.json:1:15: JSON number out of range: number overflow parsing "
     "'1e999'; correct the text there\n"},
    {"output folder inside a file", [](const fs::path& game) { writeFile(game / ".." / "plain", "x"); },
     {"preview", "{game}", "--out", "{root}/plain/out"}, 2,
     "vestaro: {root}/plain/out: cannot create the output folder (Not a directory); pass "
     "another folder with --out\n"},
    {"rule file that is a folder (preview)",
     [](const fs::path& game) { replaceWithFolder(game / "OndrelPlugins" / "Vestaro.csv"); }, {}, 0,
     "vestaro: warning: OndrelPlugins\\Vestaro.csv: the rule file is a folder, not a file, so the plug-in "
     "reads no rules\n"},
    {"sheet that is a folder (preview)",
     [](const fs::path& game) { replaceWithFolder(game / "BattleCharSet" / "Body_Rogue.png"); }, {}, 0,
     // The plug-in passes over the folder as it does over a missing file: nothing is loaded.
     ""},
    {"missing game folder (check)", nullptr, {"check", "{root}/no-such-game"}, 2,
     "vestaro: {root}/no-such-game: cannot enter the game folder (No such file or directory); "
     "pass an existing game folder as GAME_DIR\n"},
    {"game.json that is a folder (check)",
     [](const fs::path& game) { replaceWithFolder(game / "game.json"); }, {"check", "{game}"}, 2,
     "vestaro: {game}/game.json: cannot be read (it is a folder, not a file); game.json must be a file "
     "that holds the game's database and party\n"},
    {"syntax error (check)", gameJson("{\n  \"party\": [}\n"), {"check", "{game}"}, 2,
     "vestaro: {game}/game.json:2:13: JSON syntax error: syntax error while parsing value - "
     "unexpected '}'; expected '[', '{', or a literal; correct the text there\n"},
    {"rule file given that is a folder (check)",
     [](const fs::path& game) { fs::create_directories(game / ".." / "rules.csv"); },
     {"check", "{game}", "--rules", "rules.csv"}, 2,
     "vestaro: --rules: rules.csv: is a folder, not a file; pass the rule file itself\n"},
    {"rule file given that is missing (check)", nullptr, {"check", "{game}", "--rules", "nope.csv"}, 2,
     "vestaro: --rules: nope.csv: no such file; check the path, or leave --rules out to read "
     "the game's own OndrelPlugins\\Vestaro.csv\n"},
};

// Fixture plus parameter: each row gets its own fresh copy of the demo game from the BadInput
// constructor.
class BadInputTable : public BadInput, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTable, ExitsWithTheMessageAndLeavesNoPicturesBehindAFailure) {
    const BadInputCase& c = GetParam();
    // The spoil runs before the arguments are built, because some arguments name paths that the
    // spoil creates, such as {root}/plain.
    if (c.spoil) c.spoil(game());
    std::vector<std::string> arguments{"preview", "{game}", "--out", "{out}"};
    if (!c.arguments.empty()) arguments = c.arguments;
    // Placeholders are replaced after the list is chosen, so both the default and a row's own list
    // get real paths.
    for (std::string& argument : arguments) argument = withPaths(argument, root());

    const WatchedRun run = runTool(root(), arguments);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.err, withPaths(c.message, root()));
    // A successful preview may write the report folder, so out must be absent only after a
    // failure.
    if (c.exitStatus != 0) {
        EXPECT_FALSE(fs::exists(out()));
    }
}

// GoogleTest accepts only letters, digits and underscores in test names, so the name keeps the
// alphanumeric characters of `what`. For example, "game.json that is a folder (check)" becomes
// "gamejsonthatisafoldercheck". The "(check)" suffixes keep such names apart from their preview
// twins.
INSTANTIATE_TEST_SUITE_P(Table, BadInputTable, ::testing::ValuesIn(gameCases),
                         [](const ::testing::TestParamInfo<BadInputCase>& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
                             return name;
                         });

// The rule file --rules names is the caller's choice, so anything but a rule file the tool reads
// stops both commands with the same words (the game's own rule file is a finding instead).
TEST_F(BadInput, ARulesOptionThatIsNoRuleFileIsRefusedByBothCommandsAlike) {
    using fake::SpecialFile;
    // given.csv sits in root, where the tool runs, so the relative "given.csv" in the arguments
    // reaches it.
    const fs::path given = root() / "given.csv";
    const std::string refused = "vestaro: --rules: given.csv: ";
    const std::string itself = "; pass the rule file itself\n";
    const struct {
        std::string what;
        std::function<void()> make;
        std::string message;
    } cases[] = {
        {"missing", [] {},
         refused + "no such file; check the path, or leave --rules out to read the game's own "
                   "OndrelPlugins\\Vestaro.csv\n"},
        {"folder", [&] { fake::makeSpecialFile(given, SpecialFile::folder); },
         refused + "is a folder, not a file" + itself},
        {"FIFO", [&] { fake::makeSpecialFile(given, SpecialFile::fifo); },
         refused + "is a FIFO, not a file" + itself},
        {"socket", [&] { fake::makeSpecialFile(given, SpecialFile::socket); },
         refused + "is a socket, not a file" + itself},
        {"link to /dev/zero", [&] { fake::makeSpecialFile(given, SpecialFile::device); },
         refused + "is a device, not a file" + itself},
        {"dangling link", [&] { fake::makeSpecialFile(given, SpecialFile::danglingLink); },
         refused + "is a link to " + (root() / "no-such-file").string() + ", which does not exist" +
             itself},
        {"link loop", [&] { fake::makeSpecialFile(given, SpecialFile::linkLoop); },
         refused + "is a loop of links, not a file" + itself},
        {"too large",
         [&] {
             writeFile(given, "header\n");
             // 16 << 20 is 16777216. One byte more gives 16777217, the smallest size past the
             // limit and the number the message states. resize_file pads the file with zeros after
             // "header\n".
             fs::resize_file(given, (std::uintmax_t{16} << 20) + 1);
         },
         refused + "is 16777217 bytes, more than the 16777216 bytes vestaro reads; keep one line per "
                   "rule and remove the empty rows; a rule file of thousands of rules is a few "
                   "hundred kilobytes\n"},
    };
    for (const auto& c : cases) {
        // Clears whatever the previous kind left at the path (a folder, a link, a FIFO). The
        // "missing" row relies on this, since its make does nothing.
        fs::remove_all(given);
        c.make();
        // Each kind runs once per command. Both must give exit 2, the same standard error and no
        // out folder.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"check", "game", "--rules", "given.csv"},
              std::vector<std::string>{"preview", "game", "--out", "out", "--rules", "given.csv"}}) {
            // The kind and the command are added to every failure raised inside this loop body.
            SCOPED_TRACE(c.what + " (" + arguments[0] + ")");
            const WatchedRun run = runTool(root(), arguments);
            EXPECT_EQ(run.exitStatus, 2);
            EXPECT_EQ(run.err, c.message);
            EXPECT_FALSE(fs::exists(out()));
        }
    }
}

// Unlike a --rules path, the game's own rule file as a folder is a finding of the check. The check
// exits 1 with nothing on standard error and the finding in the report on standard output. The
// matching preview row in gameCases exits 0 with a warning.
TEST_F(BadInput, ARuleFileThatIsAFolderIsAFindingOfTheCheck) {
    replaceWithFolder(rules());
    const WatchedRun run = runTool(root(), {"check", "game"});
    const std::string& report = run.out;
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(report, HasSubstr("Findings: 1 error, 0 warnings, 0 info\n"
                                  "  OndrelPlugins\\Vestaro.csv: error V011: the rule file is a folder, "
                                  "not a file, so the plug-in reads no rules\n"
                                  "    what to do: replace it with the rule file\n"));
}

// The same holds for a sheet. The check exits 1 and reports the folder, while the preview row in
// gameCases exits 0 with empty standard error.
TEST_F(BadInput, ASheetThatIsAFolderIsAFindingOfTheCheck) {
    replaceWithFolder(game() / "BattleCharSet" / "Body_Rogue.png");
    const WatchedRun run = runTool(root(), {"check", "game"});
    const std::string& report = run.out;
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(report, HasSubstr("sheet \"Body_Rogue\" is missing: no BattleCharSet\\Body_Rogue.png, "
                                  ".bmp or .xyz, so battler set 3 \"Rogue\" paints nothing where it "
                                  "uses the sheet; BattleCharSet\\Body_Rogue.png is a folder, not a "
                                  "file, and the plug-in passes over it"));
}

}  // namespace
}  // namespace vestaro::tool
