/*
 * Writes JSON to an ostream one token at a time, keeping a stack of open containers to place
 * commas, line breaks and two-space indentation. Every value writer calls beforeValue first. key
 * sets afterKey_, so the value after it follows the colon directly. Callers must balance begin and
 * end calls and, inside objects, write a key before each value.
 */
#include "core/json_stream.h"

#include <algorithm>
#include <string>

#include "printable_text.h"

namespace vestaro::tool {

using common::printable;

void JsonStream::beforeValue() {
    // A value right after its key needs no comma or indent; the key already took the separator.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    const bool first = level.empty;
    level.empty = false;
    if (!first) out_ << ',';
    // Indentation is two spaces per open level: a value two levels deep gets four spaces.
    if (!level.compact) out_ << '\n' << std::string(2 * levels_.size(), ' ');
    else if (!first) out_ << ' ';
}

void JsonStream::open(char bracket, bool compact) {
    beforeValue();
    out_ << bracket;
    // A container opened inside a compact one is made compact too, so everything below a one-line
    // container stays on that line.
    const bool inherited = !levels_.empty() && levels_.back().compact;
    levels_.push_back({compact || inherited, true});
}

void JsonStream::close(char bracket) {
    const Level level = levels_.back();
    levels_.pop_back();
    // An empty container closes right after its bracket, giving {} or []. Closing the outermost
    // one ends the document with a newline.
    if (!level.compact && !level.empty) out_ << '\n' << std::string(2 * levels_.size(), ' ');
    out_ << bracket;
    if (levels_.empty()) out_ << '\n';
}

void JsonStream::key(std::string_view name) {
    beforeValue();
    quoted(name);
    out_ << ": ";
    afterKey_ = true;
}

void JsonStream::string(std::string_view text) {
    beforeValue();
    quoted(text);
}

void JsonStream::number(std::int64_t value) {
    beforeValue();
    out_ << value;
}

void JsonStream::boolean(bool value) {
    beforeValue();
    out_ << (value ? "true" : "false");
}

void JsonStream::null() {
    beforeValue();
    out_ << "null";
}

void JsonStream::quoted(std::string_view text) {
    // Printable text is valid UTF-8 without control characters; only quotes and backslashes need
    // escaping then.
    out_ << '"';
    // The fast path writes text that is plain ASCII, printable, and free of quotes and
    // backslashes, unchanged.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {  // nearly every string: names, keywords, messages
        out_ << text << '"';
        return;
    }
    // Other text is made printable first, and then only quotes and backslashes are escaped.
    for (const char c : printable(text)) {
        if (c == '"' || c == '\\') out_ << '\\';
        out_ << c;
    }
    out_ << '"';
}

}  // namespace vestaro::tool
