// Bytes from a game maker's files made safe to show: whatever a rule file or game.json holds, no
// control byte reaches the terminal and every JSON string is valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vestaro::tool {

// Valid UTF-8 stays as it is; a control character (C0, DEL, C1) and every byte that is not part of
// valid UTF-8 become a visible escape: \t, \r, \n, \0 or \xNN. A backslash stays a backslash.
std::string printable(std::string_view bytes);

// How many characters the terminal shows for printable text (code points; every one counts one).
std::size_t characterCount(std::string_view printableText);

// The first `count` characters of printable text.
std::string_view firstCharacters(std::string_view printableText, std::size_t count);

}  // namespace vestaro::tool
