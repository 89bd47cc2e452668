// Id lists of the rule file: ids separated by semicolons, optionally wrapped in double quotes.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace vestaro {

// An ordered set of ids: ascending, each id once. Held as one array, so that the wardrobe pass's
// look-up (contains) reads a few adjacent ids instead of following tree nodes.
class IdSet {
public:
    using value_type = std::int32_t;
    using size_type = std::size_t;
    using const_iterator = std::vector<std::int32_t>::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = std::vector<std::int32_t>::const_reverse_iterator;

    IdSet() = default;
    IdSet(std::initializer_list<std::int32_t> ids) : IdSet(std::vector<std::int32_t>(ids)) {}
    // Any ids in any order; equal ones are kept once.
    explicit IdSet(std::vector<std::int32_t> ids);

    void insert(std::int32_t id);
    bool contains(std::int32_t id) const;

    bool empty() const { return ids_.empty(); }
    std::size_t size() const { return ids_.size(); }
    const_iterator begin() const { return ids_.begin(); }
    const_iterator end() const { return ids_.end(); }
    const_reverse_iterator rbegin() const { return ids_.rbegin(); }
    const_reverse_iterator rend() const { return ids_.rend(); }

    // As their ascending sequences, lexicographically.
    friend auto operator<=>(const IdSet&, const IdSet&) = default;
    friend bool operator==(const IdSet&, const IdSet&) = default;

private:
    std::vector<std::int32_t> ids_;  // ascending, each once
};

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
