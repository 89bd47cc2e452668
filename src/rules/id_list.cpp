#include "rules/id_list.h"

#include <algorithm>
#include <utility>

#include "rules/number_conversion.h"

namespace vestaro {

IdSet::IdSet(std::vector<std::int32_t> ids) : ids_(std::move(ids)) {
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

void IdSet::insert(std::int32_t id) {
    const auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (at == ids_.end() || *at != id) ids_.insert(at, id);
}

bool IdSet::contains(std::int32_t id) const {
    return std::binary_search(ids_.begin(), ids_.end(), id);
}

IdSet parseIdList(std::string_view text) {
    // All pieces first, then one sort: a list of thousands of ids costs no more than its length.
    std::vector<std::int32_t> ids;
    forEachIdPiece(idListBody(text),
                   [&ids](std::string_view piece) { ids.push_back(convertNumber(piece)); });
    return IdSet(std::move(ids));
}

}  // namespace vestaro
