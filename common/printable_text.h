// Bytes from a game maker's files and from file names made safe to show. Every line the tool and
// the stand-in host write that carries outside text goes through printable(): no control byte
// reaches the terminal, and every JSON string and report page is valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vestaro::common {

// Valid UTF-8 stays as it is; a control character (C0, DEL, C1), an invisible character that
// reorders the text around it (bidirectional overrides, embeddings, isolates and marks) and every
// byte that is not part of valid UTF-8 become a visible escape, byte by byte: \t, \r, \n, \0 or
// \xNN. A backslash stays a backslash, so
// printable text stays as it is when made printable again.
std::string printable(std::string_view bytes);

// The length in bytes of the character at `at` when printable() keeps it as it is, else 0 (a
// character printable() escapes, or a byte that is not part of valid UTF-8).
std::size_t keptCharacterLength(std::string_view bytes, std::size_t at);

// How many characters the terminal shows for printable text (code points; every one counts one).
std::size_t characterCount(std::string_view printableText);

// The first `count` characters of printable text.
std::string_view firstCharacters(std::string_view printableText, std::size_t count);

}  // namespace vestaro::common
