// Commands the tool suggests, written so that each shell reads every word back whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vestaro::tool
