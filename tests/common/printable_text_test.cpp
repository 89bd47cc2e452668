// Bytes from the game maker's files and file names reach the terminal, JSON and the report page only
// as printable text.
#include "printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vestaro::common {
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
        {"\x01 \x07 \x08 \x0B \x0C \x1F", "\\x01 \\x07 \\x08 \\x0B \\x0C \\x1F"},
        {"del\x7F", "del\\x7F"},
        {"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"},
        {"\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 \xE5\x8B\x87\xE8\x80\x85",   // Anna, "hero"
         "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 \xE5\x8B\x87\xE8\x80\x85"},
        {"c1 \xC2\x9B" "2J", "c1 \\xC2\\x9B2J"},    // U+009B is a control sequence introducer
        {"c1 \xC2\x80 \xC2\x9F", "c1 \\xC2\\x80 \\xC2\\x9F"},
        {"nbsp \xC2\xA0.", "nbsp \xC2\xA0."},         // U+00A0, the first character after C1
        {"\x80 \xBF", "\\x80 \\xBF"},                   // continuation bytes alone
        {"\xF5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"},  // no UTF-8 lead byte
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xE9t\xE9", "\\xE9t\\xE9"},                // Latin-1, not UTF-8
        {"\xFF\xFE" "a", "\\xFF\\xFEa"},             // a UTF-16 byte order mark
        {"cut \xE2\x9C", "cut \\xE2\\x9C"},          // a sequence cut short
        {"\xC0\xAF", "\\xC0\\xAF"},                  // an overlong '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},         // a surrogate
        {"back\\slash", "back\\slash"},
        // Invisible characters that reorder what follows: "\u202Egnp.exe" shows as "exe.png".
        {"\xE2\x80\xAEgnp.exe", "\\xE2\\x80\\xAEgnp.exe"},
        {"\xE2\x80\xAA \xE2\x80\xAD", "\\xE2\\x80\\xAA \\xE2\\x80\\xAD"},       // U+202A, U+202D
        {"\xE2\x81\xA6i\xE2\x81\xA9", "\\xE2\\x81\\xA6i\\xE2\\x81\\xA9"},       // U+2066, U+2069
        {"\xE2\x80\x8E \xD8\x9C", "\\xE2\\x80\\x8E \\xD8\\x9C"},                 // U+200E, U+061C
        // Their neighbours stay: U+200D, U+2029, U+206A, an Arabic letter.
        {"\xE2\x80\x8D \xE2\x80\xA9 \xE2\x81\xAA \xD8\xB9", "\xE2\x80\x8D \xE2\x80\xA9 \xE2\x81\xAA \xD8\xB9"},
    };
    for (const auto& c : cases) {
        const std::string shown = printable(c.bytes);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(printable(shown), shown) << "printable text stays as it is";
    }
}

TEST(Printable, KeptCharacterLengthIsWhatPrintableKeeps) {
    EXPECT_EQ(keptCharacterLength("a", 0), 1u);
    EXPECT_EQ(keptCharacterLength("\xC3\xA9", 0), 2u);
    EXPECT_EQ(keptCharacterLength("\xF0\x9F\x98\x80", 0), 4u);
    EXPECT_EQ(keptCharacterLength("\x1B", 0), 0u);
    EXPECT_EQ(keptCharacterLength("\xC2\x9B", 0), 0u);
    EXPECT_EQ(keptCharacterLength("\xE2\x9C", 0), 0u);
    EXPECT_EQ(keptCharacterLength("\xE2\x80\xAE", 0), 0u);
}

TEST(Printable, CharactersAreCountedAndCutWhole) {
    const std::string text = "\xC3\xA9t\xC3\xA9!";
    EXPECT_EQ(characterCount(text), 4u);
    EXPECT_EQ(firstCharacters(text, 1), "\xC3\xA9");
    EXPECT_EQ(firstCharacters(text, 3), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(firstCharacters(text, 9), text);
}

}  // namespace
}  // namespace vestaro::common
