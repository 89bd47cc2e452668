// Rows and cells as a spreadsheet reads them: quotes only at a cell's start, "" inside them, line
// breaks inside quotes, and a quote that never closes taken for that line alone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/spreadsheet_records.h"

namespace vestaro::tool {
namespace {

// Each record as "line+count:cell|cell" (or "line:unclosed"), with its text and ending.
struct ReadRecord {
    // The record's line, line count, unclosed flag and cells, flattened into one string.
    std::string cells;
    // The record's raw text without its line ending.
    std::string text;
    std::string ending;
    friend bool operator==(const ReadRecord&, const ReadRecord&) = default;
    // Prints only the ending's length, so LF and CRLF stay distinguishable in a failure message.
    friend std::ostream& operator<<(std::ostream& out, const ReadRecord& r) {
        return out << r.cells << " [" << r.text << "] ending " << r.ending.size();
    }
};

// Calls next until it returns false, reusing one record, so each call must refill every field.
std::vector<ReadRecord> readAll(const std::string& text, char separator) {
    std::vector<ReadRecord> records;
    SpreadsheetReader reader(text, separator);
    SpreadsheetRecord record;
    while (reader.next(record)) {
        std::string cells = std::to_string(record.line) + "+" + std::to_string(record.lineCount) + ":";
        if (record.unclosedQuote) cells += "unclosed";
        for (std::size_t i = 0; i < record.cells.size(); ++i) cells += (i ? "|" : "") + record.cells[i];
        records.push_back({cells, std::string(record.text), std::string(record.ending)});
    }
    return records;
}

struct RecordCase {
    const char* what;
    std::string text;
    char separator;
    std::vector<ReadRecord> records;
};

class SpreadsheetRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SpreadsheetRecords, ReadsAsASpreadsheetDoes) {
    EXPECT_EQ(readAll(GetParam().text, GetParam().separator), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpreadsheetRecords,
    ::testing::Values(
        RecordCase{"separators inside quotes", "a;\"1;4\";\"x\"\"y\"\r\nb\n", ';',
                   {{"1+1:a|1;4|x\"y", "a;\"1;4\";\"x\"\"y\"", "\r\n"}, {"2+1:b", "b", "\n"}}},
        RecordCase{"a quote inside a cell is text", "Chain \"Mail\" of old,2\n", ',',
                   {{"1+1:Chain \"Mail\" of old|2", "Chain \"Mail\" of old,2", "\n"}}},
        RecordCase{"a line break inside quotes", "a,\"two\nlines\",b\nc", ',',
                   {{"1+2:a|two\nlines|b", "a,\"two\nlines\",b", "\n"}, {"3+1:c", "c", ""}}},
        RecordCase{"a quote that never closes: that line alone", "\"a,b\nc,d\n", ',',
                   {{"1+1:unclosed", "\"a,b", "\n"}, {"2+1:c|d", "c,d", "\n"}}},
        RecordCase{"a quoted cell over more than 8 line breaks never closes",
                   "\"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\"\n", ',',
                   {{"1+1:unclosed", "\"1", "\n"}, {"2+1:2", "2", "\n"},  {"3+1:3", "3", "\n"},
                    {"4+1:4", "4", "\n"},          {"5+1:5", "5", "\n"},  {"6+1:6", "6", "\n"},
                    {"7+1:7", "7", "\n"},          {"8+1:8", "8", "\n"},  {"9+1:9", "9", "\n"},
                    {"10+1:10\"", "10\"", "\n"}}},
        RecordCase{"a CR alone is text", "a\rb,c\n", ',', {{"1+1:a\rb|c", "a\rb,c", "\n"}}}),
    [](const ::testing::TestParamInfo<RecordCase>& testCase) {
        // Drops every other character without capitalising, so "a CR alone is text" becomes
        // aCRaloneistext; names must still come out unique.
        std::string name;
        for (const char c : std::string(testCase.param.what))
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
        return name;
    });

}  // namespace
}  // namespace vestaro::tool
