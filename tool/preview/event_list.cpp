/*
 * Turns a comma-separated event list into Event values. parseEventList cuts the text at each comma
 * and hands every piece, with its zero-based index, to parseItem. parseItem recognises the frame
 * or comment prefix and fills the matching field. Any bad piece stops the whole parse with an
 * EventListError whose message numbers the item from 1 and quotes it.
 */
#include "preview/event_list.h"

#include <charconv>

namespace vestaro::tool {
namespace {

constexpr std::string_view framePrefix = "frame:";
constexpr std::string_view commentPrefix = "comment:";

[[noreturn]] void fail(std::size_t index, std::string_view item, const std::string& problem) {
    throw EventListError("item " + std::to_string(index + 1) + " (\"" + std::string(item) +
                         "\"): " + problem);
}

Event parseItem(std::size_t index, std::string_view item) {
    Event event;
    if (item.starts_with(framePrefix)) {
        const std::string_view digits = item.substr(framePrefix.size());
        const char* const end = digits.data() + digits.size();
        // from_chars takes a minus sign but neither a plus sign nor blanks: exactly what is wanted.
        const auto [stop, error] = std::from_chars(digits.data(), end, event.sceneCode);
        // A lone minus (frame:-) gives invalid_argument, and trailing text (frame:2x) leaves stop
        // short of end, so both are refused here as not an integer.
        if (digits.empty() || error == std::errc::invalid_argument || stop != end)
            fail(index, item, "the scene code must be an integer; write for example frame:2");
        if (error == std::errc::result_out_of_range)
            fail(index, item, "the scene code is out of range; use -2147483648 to 2147483647");
        event.kind = Event::Kind::frame;
        return event;
    }
    if (item.starts_with(commentPrefix)) {
        event.kind = Event::Kind::comment;
        // The text after the prefix is kept as it stands; a comma always ends an item, so a
        // comment can never contain one.
        event.command = std::string(item.substr(commentPrefix.size()));
        return event;
    }
    fail(index, item,
         item.empty() ? "empty item; remove the extra comma"
                      : "unknown event; write frame:<integer> or comment:<text>");
}

}  // namespace

std::vector<Event> parseEventList(std::string_view list) {
    if (list.empty())
        throw EventListError("the list is empty; give at least one event, for example frame:2");
    std::vector<Event> events;
    std::size_t start = 0;
    // A trailing comma yields a final empty item, which parseItem rejects with the extra-comma
    // message.
    for (std::size_t index = 0;; ++index) {
        const std::size_t comma = list.find(',', start);
        const std::string_view item =
            list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        events.push_back(parseItem(index, item));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return events;
}

}  // namespace vestaro::tool
