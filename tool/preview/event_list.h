// The events a preview runs after onInitFinished: "frame:<integer>" and "comment:<text>" items,
// comma-separated.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vestaro::tool {

struct Event {
    enum class Kind { frame, comment };
    Kind kind = Kind::frame;
    std::int32_t sceneCode = 0;  // for frame
    std::string command;         // for comment
    friend bool operator==(const Event&, const Event&) = default;
};

// An event list that cannot be read; the message names the item and says what to write instead.
class EventListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the list strictly: no blanks around items, no empty items, scene codes in 32-bit range.
std::vector<Event> parseEventList(std::string_view list);

}  // namespace vestaro::tool
