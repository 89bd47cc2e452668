/*
 * Tests the row reader's three steps. cutFields splits a line at every comma into views, leaving
 * quotes, spaces and CRs as they are. readLine takes one line from a binary stream, reading CR LF
 * and LF alike, with an optional byte limit and a too-long flag, and returns true only when a line
 * break ended the line. readRow joins the two, keeping the first fields of each line and counting
 * them all; a stream that throws while reading ends the file with the bytes that came before.
 */
#include "rules/row_reader.h"

#include <gtest/gtest.h>

#include "failing_buffer.h"

#include <sstream>
#include <string>
#include <vector>

namespace vestaro {
namespace {

// Copies the views into strings so the result outlives the line and compares directly with the
// string tables.
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string_view> views;
    cutFields(line, views);
    return {views.begin(), views.end()};
}

TEST(CutFields, CutsAtEveryCommaAndKeepsTextUnchanged) {
    // A comma closing the line opens no further field, so "a,b," has two fields, ",," has two
    // empty ones and "" has none.
    const struct {
        std::string line;
        std::vector<std::string> fields;
    } cases[] = {
        {"", {}},
        {",", {""}},
        {",,", {"", ""}},
        {"a", {"a"}},
        {"a,b,", {"a", "b"}},
        {"a,b", {"a", "b"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {" a , b ", {" a ", " b "}},
        {"\"1,2\",x", {"\"1", "2\"", "x"}},
        {"x\r,y", {"x\r", "y"}},
        {"0,1,ARMOR,3,4,5,6,7,8", {"0", "1", "ARMOR", "3", "4", "5", "6", "7", "8"}},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldsOf(c.line), c.fields) << '"' << c.line << '"';
}

TEST(CutFields, KeepsTheFirstFieldsAndCountsThemAll) {
    std::vector<std::string_view> views;
    // With 2 to keep, only "a" and "b" become views, but the return value counts all four fields.
    EXPECT_EQ(cutFields("a,b,c,d", views, 2), 4u);
    EXPECT_EQ(views, (std::vector<std::string_view>{"a", "b"}));
    // Keeping 0 still counts three fields in ",,,", and the views left by the previous call are
    // cleared.
    EXPECT_EQ(cutFields(",,,", views, 0), 3u);
    EXPECT_TRUE(views.empty());
    // Asking to keep more than there are keeps what exists: "a,b," gives two views and a count of
    // 2.
    EXPECT_EQ(cutFields("a,b,", views, 5), 2u);
    EXPECT_EQ(views.size(), 2u);
}

struct ReadResult {
    std::string line;
    bool good;
    friend bool operator==(const ReadResult&, const ReadResult&) = default;
};

// Calls readLine until it returns false and records every call, so the last entry is the text cut
// off by the end of the input, empty when a line break ended it.
std::vector<ReadResult> readAllLines(const std::string& bytes) {
    // Binary mode keeps the bytes as given, so the CR cases test readLine itself rather than the
    // platform's text translation.
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    std::vector<ReadResult> lines;
    for (;;) {
        std::string line;
        const bool good = readLine(in, line);
        lines.push_back({line, good});
        if (!good) return lines;
    }
}

TEST(ReadLine, LineEndsReadTheSameOnEveryPlatform) {
    const struct {
        std::string bytes;
        std::vector<ReadResult> lines;
    } cases[] = {
        {"", {{"", false}}},
        {"a\n", {{"a", true}, {"", false}}},
        {"a", {{"a", false}}},
        {"a\r\nb\r\n", {{"a", true}, {"b", true}, {"", false}}},
        // A CR not followed by LF stays in the line.
        {"a\rb\n", {{"a\rb", true}, {"", false}}},
        {"a\r\r\n", {{"a\r", true}, {"", false}}},
        {"\r\n", {{"", true}, {"", false}}},
        {"\n\n", {{"", true}, {"", true}, {"", false}}},
        {"a\nb", {{"a", true}, {"b", false}}},
        {"a\nb\r", {{"a", true}, {"b\r", false}}},
        {std::string("x\0y\n", 4), {{std::string("x\0y", 3), true}, {"", false}}},
        {"first line\r\nsecond, longer line\r\nend", {{"first line", true},
                                                      {"second, longer line", true},
                                                      {"end", false}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAllLines(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
}

TEST(ReadLine, ALongLineComesOutWhole) {
    const std::string longLine(100000, 'x');
    EXPECT_EQ(readAllLines(longLine + "\n" + longLine),
              (std::vector<ReadResult>{{longLine, true}, {longLine, false}}));
}

// The limit counts what the line holds: a CR that ends it with the LF is not part of it, a CR
// anywhere else is.
TEST(ReadLine, TheLimitCountsTheLineNotItsEnd) {
    // With a limit of 8, "12345678\r\n" fits because its CR belongs to the line end, while
    // "12345678\rx\n" holds a ninth byte, the CR, so the line is cut to eight bytes and tooLong is
    // set.
    constexpr std::size_t limit = 8;
    const struct {
        std::string bytes;
        std::string line;
        bool tooLong;
    } cases[] = {
        {"12345678\n", "12345678", false},
        {"12345678\r\n", "12345678", false},
        {"123456789\n", "12345678", true},
        {"123456789\r\n", "12345678", true},
        {"1234567\r\r\n", "1234567\r", false},
        {"12345678\rx\n", "12345678", true},
        {"12345678\r\r\n", "12345678", true},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.bytes + "next\n", std::ios::in | std::ios::binary);
        std::string line;
        bool tooLong = false;
        // A cut line still returns true, since a line break did end it.
        EXPECT_TRUE(readLine(in, line, limit, tooLong)) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(line, c.line) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(tooLong, c.tooLong) << ::testing::PrintToString(c.bytes);
        // The whole line is read past, its line end included.
        EXPECT_TRUE(readLine(in, line, limit, tooLong));
        EXPECT_EQ(line, "next");
    }
}

TEST(ReadLine, AFailedReadEndsTheFileWithTheLineCutShort) {
    // The buffer hands out "a\nb" and throws on the next refill: readLine gives "a" with true,
    // then "b" with false because the failure is treated as the end of the file, then an empty
    // line with false.
    FailingBuffer buffer("a\nb");
    std::istream in(&buffer);
    std::string line;
    EXPECT_TRUE(readLine(in, line));
    EXPECT_EQ(line, "a");
    EXPECT_FALSE(readLine(in, line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(readLine(in, line));
    EXPECT_EQ(line, "");
}

TEST(ReadRow, CutsEachLineAndKeepsTheFirstFields) {
    // The last line "f" has no line break, so readRow returns false while row.line still holds it.
    std::istringstream in("a,b\nc,d,e,\nf", std::ios::in | std::ios::binary);
    Row row;
    ASSERT_TRUE(readRow(in, row, 2));
    EXPECT_EQ(row.fields, (std::vector<std::string_view>{"a", "b"}));
    ASSERT_TRUE(readRow(in, row, 2));
    EXPECT_EQ(row.fields, (std::vector<std::string_view>{"c", "d"}));
    // fieldCount counts three fields in "c,d,e," while fields keeps two; the trailing comma opens
    // none.
    EXPECT_EQ(row.fieldCount, 3u);
    EXPECT_FALSE(readRow(in, row, 2));
    EXPECT_EQ(row.line, "f");
}

}  // namespace
}  // namespace vestaro
