// Writes one JSON document piece by piece, so that a report of any size is never held whole.
// Every string goes out as valid UTF-8 with its control characters escaped.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace vestaro::tool {

class JsonStream {
public:
    explicit JsonStream(std::ostream& out) : out_(out) {}

    // A compact container keeps its elements on one line.
    void beginObject(bool compact = false) { open('{', compact); }
    void endObject() { close('}'); }
    void beginArray(bool compact = false) { open('[', compact); }
    void endArray() { close(']'); }

    void key(std::string_view name);
    void string(std::string_view text);
    void number(std::int64_t value);
    void boolean(bool value);
    void null();

private:
    struct Level {
        bool compact = false;
        bool empty = true;
    };

    void open(char bracket, bool compact);
    void close(char bracket);
    void beforeValue();
    void quoted(std::string_view text);

    std::ostream& out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace vestaro::tool
