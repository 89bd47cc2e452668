#include "rules/id_set.h"

#include <memory>

namespace vestaro {

std::size_t IdSet::sortUnique(std::int32_t* first, std::int32_t* last) {
    if (last - first <= 8) {
        // Insertion sort: a handful of ids is sorted before a general sort has set up.
        for (std::int32_t* next = first + 1; next < last; ++next) {
            const std::int32_t id = *next;
            std::int32_t* place = next;
            for (; place > first && *(place - 1) > id; --place) *place = *(place - 1);
            *place = id;
        }
    } else if (!std::is_sorted(first, last)) {
        std::sort(first, last);
    }
    return static_cast<std::size_t>(std::unique(first, last) - first);
}

void IdSet::makeOnHeap(std::span<const std::int32_t> ids) {
    std::unique_ptr<std::int32_t[]> owned(new std::int32_t[ids.size()]);
    std::copy(ids.begin(), ids.end(), owned.get());
    const std::size_t count = sortUnique(owned.get(), owned.get() + ids.size());
    if (count <= inlineCapacity) {
        // Repeats merged into a set small enough to live inside.
        std::copy(owned.get(), owned.get() + count, inline_);
    } else {
        heap_ = owned.release();
    }
    size_ = count;
}

}  // namespace vestaro
