// Id lists of the rule file: ids separated by semicolons, optionally wrapped in double quotes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

namespace vestaro {

// Ascending, each id once.
using IdSet = std::set<std::int32_t>;

// What lies between the quotes of a list: a leading double quote takes away the first and the
// last character, whatever the last one is.
inline std::string_view idListBody(std::string_view text) {
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        if (!text.empty()) text.remove_suffix(1);
    }
    return text;
}

// Hands each piece of a list's body to `visit`, in order: the texts before, between and after its
// semicolons, the empty ones included, so that n semicolons give n + 1 pieces.
template <typename Visit>
void forEachIdPiece(std::string_view body, Visit&& visit) {
    for (std::size_t semicolon = body.find(';'); semicolon != std::string_view::npos;
         semicolon = body.find(';')) {
        visit(body.substr(0, semicolon));
        body.remove_prefix(semicolon + 1);
    }
    visit(body);
}

// Each piece by the number conversion. Never empty: every piece, an empty one too, gives an id.
IdSet parseIdList(std::string_view text);

}  // namespace vestaro
