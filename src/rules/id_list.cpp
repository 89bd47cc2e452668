#include "rules/id_list.h"

#include <algorithm>

#include "rules/number_conversion.h"

namespace vestaro {

IdSet parseIdList(std::string_view text) {
    // A leading double quote strips the first and the last character, whatever the last one is.
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        if (!text.empty()) text.remove_suffix(1);
    }
    // One id per piece, so the set is allocated once, at its final size.
    IdSet ids;
    ids.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1);
    for (;;) {
        const std::size_t semicolon = text.find(';');
        ids.push_back(convertNumber(text.substr(0, semicolon)));
        if (semicolon == std::string_view::npos) break;
        text.remove_prefix(semicolon + 1);
    }
    // Lists are mostly written in ascending order already.
    if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace vestaro
