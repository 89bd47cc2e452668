// Bytes from the game maker's files reach the terminal and JSON only as printable text.
#include "check/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vestaro::tool {
namespace {

TEST(Printable, ControlBytesAndBrokenUtf8BecomeVisibleEscapes) {
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"plain, text; 1-2", "plain, text; 1-2"},
        {std::string("a\0b", 3), "a\\0b"},
        {"tab\there\r\n", "tab\\there\\r\\n"},
        {"\x1B[31mred", "\\x1B[31mred"},
        {"del\x7F", "del\\x7F"},
        {"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"},
        {"c1 \xC2\x9B" "2J", "c1 \\xC2\\x9B2J"},    // U+009B is a control sequence introducer
        {"\xFF\xFE" "a", "\\xFF\\xFEa"},             // a UTF-16 byte order mark
        {"cut \xE2\x9C", "cut \\xE2\\x9C"},          // a sequence cut short
        {"\xC0\xAF", "\\xC0\\xAF"},                  // an overlong '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},         // a surrogate
        {"back\\slash", "back\\slash"},
    };
    for (const auto& c : cases) {
        const std::string shown = printable(c.bytes);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(printable(shown), shown) << "printable text stays as it is";
    }
}

TEST(Printable, CharactersAreCountedAndCutWhole) {
    const std::string text = "\xC3\xA9t\xC3\xA9!";
    EXPECT_EQ(characterCount(text), 4u);
    EXPECT_EQ(firstCharacters(text, 1), "\xC3\xA9");
    EXPECT_EQ(firstCharacters(text, 3), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(firstCharacters(text, 9), text);
}

}  // namespace
}  // namespace vestaro::tool
