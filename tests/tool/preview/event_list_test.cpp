/*
 * Tests parseEventList with two parameter tables. One holds lists that must parse to an exact
 * Event vector, in order. The other holds lists that must throw EventListError, with the item
 * named by its 1-based position and quoted text, plus part of the reason. The frame and comment
 * helpers build the expected events, and the PrintTo overloads name each case in test listings by
 * its list text.
 */
#include "preview/event_list.h"

#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vestaro::tool {
namespace {

using ::testing::HasSubstr;
using Kind = Event::Kind;

// Expected events are built as {kind, integer, text}: a frame carries its integer and empty text,
// a comment carries its text and 0.
Event frame(std::int32_t code) { return Event{Kind::frame, code, {}}; }
Event comment(std::string command) { return Event{Kind::comment, 0, std::move(command)}; }

struct GoodList {
    std::string list;
    std::vector<Event> events;
};

// Names the case in test listings.
void PrintTo(const GoodList& c, std::ostream* os) { *os << "\"" << c.list << "\""; }

class EventListReads : public ::testing::TestWithParam<GoodList> {};

// The whole vector is compared, so order and repeated items, such as frame:2 twice, both matter.
TEST_P(EventListReads, ItemsInOrder) {
    EXPECT_EQ(parseEventList(GetParam().list), GetParam().events) << GetParam().list;
}

// Leading zeros are taken (007 reads as 7), and both ends of the 32-bit range parse. The lowest
// value is written -2147483647 - 1 because the literal 2147483648 does not fit an int before the
// minus applies. Comment text is everything after the first colon, kept as typed: its case, a
// trailing space, further colons, or nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Table, EventListReads,
    ::testing::Values(
        GoodList{"frame:2", {frame(2)}},
        GoodList{"frame:-7", {frame(-7)}},
        GoodList{"frame:007", {frame(7)}},
        GoodList{"frame:2147483647,frame:-2147483648", {frame(2147483647), frame(-2147483647 - 1)}},
        GoodList{"comment:vestaro_update", {comment("vestaro_update")}},
        GoodList{"comment:Vestaro_Update ", {comment("Vestaro_Update ")}},  // taken as it is
        GoodList{"comment:a:b", {comment("a:b")}},
        GoodList{"comment:", {comment("")}},
        GoodList{"frame:1,comment:x,frame:2,frame:2", {frame(1), comment("x"), frame(2), frame(2)}}));

// One case that must be refused, with the two substrings its message must hold.
struct BadList {
    std::string list;
    std::string named;    // the item as the message names it
    std::string problem;  // part of what it says
};

// Names the case in test listings.
void PrintTo(const BadList& c, std::ostream* os) { *os << "\"" << c.list << "\""; }

class EventListRefuses : public ::testing::TestWithParam<BadList> {};

// FAIL() returns from the test if no exception comes. An exception of any other type escapes the
// catch and is reported by gtest as an error.
TEST_P(EventListRefuses, NamingTheItem) {
    try {
        parseEventList(GetParam().list);
        FAIL() << "accepted " << GetParam().list;
    } catch (const EventListError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().named)) << GetParam().list;
        EXPECT_THAT(error.what(), HasSubstr(GetParam().problem)) << GetParam().list;
    }
}

// Frame integers allow only digits with an optional leading minus, so "+2", " 2", "2x" and "1.5"
// are refused. 2147483648 and -2147483649, one past each end, are out of range. Items are not
// trimmed, so " comment:x" is an unknown event, and kind names are case-sensitive. An empty item,
// including one after a trailing comma, is refused as item n with text "".
INSTANTIATE_TEST_SUITE_P(
    Table, EventListRefuses,
    ::testing::Values(
        BadList{"", "empty", "frame:2"},
        BadList{"frame:", "item 1 (\"frame:\")", "must be an integer"},
        BadList{"frame:x", "item 1 (\"frame:x\")", "must be an integer"},
        BadList{"frame:2x", "item 1 (\"frame:2x\")", "must be an integer"},
        BadList{"frame: 2", "item 1 (\"frame: 2\")", "must be an integer"},
        BadList{"frame:+2", "item 1 (\"frame:+2\")", "must be an integer"},
        BadList{"frame:1.5", "item 1 (\"frame:1.5\")", "must be an integer"},
        BadList{"frame:2147483648", "item 1 (\"frame:2147483648\")", "out of range"},
        BadList{"frame:2,frame:-2147483649", "item 2 (\"frame:-2147483649\")", "out of range"},
        BadList{"frame:2,,frame:3", "item 2 (\"\")", "empty item"},
        BadList{"frame:2,", "item 2 (\"\")", "empty item"},
        BadList{"frame:2, comment:x", "item 2 (\" comment:x\")", "unknown event"},
        BadList{"Frame:2", "item 1 (\"Frame:2\")", "unknown event"},
        BadList{"scene:2", "item 1 (\"scene:2\")", "frame:<integer> or comment:<text>"},
        BadList{"comment", "item 1 (\"comment\")", "unknown event"}));

}  // namespace
}  // namespace vestaro::tool
