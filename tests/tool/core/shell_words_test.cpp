// Commands the tool suggests, written so that each shell reads every word back whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_folder.h"
#include "core/shell_words.h"

namespace vestaro::tool {
namespace {

struct WordCase {
    std::string word;
    std::string posix;
    std::string cmd;
};

TEST(ShellWords, EachWordIsQuotedOnlyWhereTheShellNeedsIt) {
    const WordCase cases[] = {
        {"demo", "demo", "demo"},
        {"/home/ana/games/demo", "/home/ana/games/demo", "/home/ana/games/demo"},
        {"C:\\Games\\demo", "'C:\\Games\\demo'", "C:\\Games\\demo"},
        {"Mein Spiel Ä", "'Mein Spiel Ä'", "\"Mein Spiel Ä\""},
        {"Jörg", "Jörg", "Jörg"},
        {"ゲーム", "ゲーム", "ゲーム"},
        {"Z:\\Jürgen's Tools\\demo", "'Z:\\Jürgen'\\''s Tools\\demo'", "\"Z:\\Jürgen's Tools\\demo\""},
        {"/tmp/Jürgen's", "'/tmp/Jürgen'\\''s'", "/tmp/Jürgen's"},
        {"a&b", "'a&b'", "\"a&b\""},
        {"50%", "50%", "\"50%\""},
        {"(1)", "'(1)'", "\"(1)\""},
        {"$HOME", "'$HOME'", "$HOME"},
        {"*.csv", "'*.csv'", "\"*.csv\""},
        {"~", "'~'", "~"},
        {"#1", "'#1'", "#1"},
        {"", "''", "\"\""},
        // A trailing backslash must not escape the closing quote of a Windows command line.
        {"D:\\My Games\\", "'D:\\My Games\\'", "\"D:\\My Games\\\\\""},
        {"say \"hi\"", "'say \"hi\"'", "\"say \\\"hi\\\"\""},
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(shellWord(c.word, Shell::posix), c.posix) << c.word;
        EXPECT_EQ(shellWord(c.word, Shell::cmd), c.cmd) << c.word;
    }
}

TEST(ShellWords, ACommandJoinsItsWords) {
    const std::vector<std::string> words{"vestaro", "check", "Mein Spiel Ä", "--rules", "x.csv"};
    EXPECT_EQ(shellCommand(words, Shell::posix), "vestaro check 'Mein Spiel Ä' --rules x.csv");
    EXPECT_EQ(shellCommand(words, Shell::cmd), "vestaro check \"Mein Spiel Ä\" --rules x.csv");
}

struct FolderCase {
    std::string folder;  // as the user's system writes it
    Shell shell;
    std::string command;  // init there, as suggested
};

// The advice for a folder without game.json names that folder and the demo in words a paste keeps.
TEST(ShellWords, SuggestedCommandsQuoteTheGameFolder) {
    const FolderCase cases[] = {
        {"/home/ana/demo", Shell::posix, "vestaro init /home/ana/demo"},
        {"/home/ana/Mein Spiel Ä", Shell::posix, "vestaro init '/home/ana/Mein Spiel Ä'"},
        {"/home/ana/Jürgen's", Shell::posix, "vestaro init '/home/ana/Jürgen'\\''s'"},
        {"C:\\Games\\demo", Shell::cmd, "vestaro init C:\\Games\\demo"},
        {"C:\\Games\\Mein Spiel Ä", Shell::cmd, "vestaro init \"C:\\Games\\Mein Spiel Ä\""},
        {"Z:\\Jürgen's Tools\\demo", Shell::cmd, "vestaro init \"Z:\\Jürgen's Tools\\demo\""},
        // A trailing backslash kept from the closing quote.
        {"D:\\My Games\\", Shell::cmd, "vestaro init \"D:\\My Games\\\\\""},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(toolCommand("init", c.folder, c.shell), c.command);
        const std::string demo = c.shell == Shell::cmd ? "Z:\\Meine Tools\\demo" : "/opt/Meine Tools/demo";
        const std::string quotedDemo = c.shell == Shell::cmd ? "\"" + demo + "\"" : "'" + demo + "'";
        EXPECT_EQ(waysOn(c.folder, "check", demo, c.shell),
                  "start a game there with " + c.command +
                      "; or name a game folder, such as the bundled demo: vestaro check " + quotedDemo);
    }
    // No folder named: the current one.
    EXPECT_EQ(waysOn({}, "preview", "/opt/demo", Shell::posix),
              "start a game here with vestaro init; or name a game folder, such as the bundled demo: "
              "vestaro preview /opt/demo");
}

}  // namespace
}  // namespace vestaro::tool
