#include "rules/rule_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace vestaro {
namespace {

// Below this many rules a comparison sort is as quick.
constexpr std::size_t radixThreshold = 256;

struct KeyedIndex {
    std::uint64_t key;
    std::uint32_t index;
};

// The span of values a field takes in the batch, so that the three fields fit one 64-bit key.
struct FieldRange {
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = std::numeric_limits<std::int64_t>::min();

    void add(std::int64_t value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    std::uint64_t width() const { return static_cast<std::uint64_t>(high - low) + 1; }
};

// Stable least-significant-digit radix sort by `key`, one byte per pass; a pass in which every
// key has the same byte is skipped.
void radixSort(std::vector<KeyedIndex>& entries, std::uint64_t largestKey) {
    std::vector<KeyedIndex> scratch(entries.size());
    for (unsigned shift = 0; shift < 64 && (largestKey >> shift) != 0; shift += 8) {
        std::array<std::size_t, 256> counts{};
        for (const KeyedIndex& entry : entries) ++counts[(entry.key >> shift) & 0xFF];
        if (std::find(counts.begin(), counts.end(), entries.size()) != counts.end()) continue;
        std::size_t offset = 0;
        for (std::size_t& count : counts) offset += std::exchange(count, offset);
        for (const KeyedIndex& entry : entries) scratch[counts[(entry.key >> shift) & 0xFF]++] = entry;
        entries.swap(scratch);
    }
}

}  // namespace

std::vector<std::size_t> storeOrder(const RuleBatch& batch) {
    const std::size_t count = batch.size();
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    const auto byRule = [&batch](std::size_t a, std::size_t b) { return batch[a] < batch[b]; };
    if (count < radixThreshold || count > std::numeric_limits<std::uint32_t>::max()) {
        std::sort(order.begin(), order.end(), byRule);
        return order;
    }
    FieldRange layers, slots, paints;
    for (std::size_t i = 0; i < count; ++i) {
        const WardrobeRule& rule = batch[i];
        layers.add(rule.layer);
        slots.add(rule.slot);
        paints.add(rule.paintBattlerSet);
    }
    // Mixed radix: the key orders as (layer, slot, paintBattlerSet) do. Should their spans not fit
    // 64 bits together (values spread over most of the 32-bit range), compare whole rules instead.
    const std::uint64_t paintSpan = paints.width();
    const std::uint64_t slotSpan = slots.width();
    constexpr std::uint64_t keyLimit = std::numeric_limits<std::uint64_t>::max();
    if (slotSpan > keyLimit / paintSpan || layers.width() > keyLimit / (slotSpan * paintSpan)) {
        std::sort(order.begin(), order.end(), byRule);
        return order;
    }
    std::vector<KeyedIndex> entries(count);
    std::uint64_t largestKey = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const WardrobeRule& rule = batch[i];
        const auto layer = static_cast<std::uint64_t>(std::int64_t{rule.layer} - layers.low);
        const auto slot = static_cast<std::uint64_t>(std::int64_t{rule.slot} - slots.low);
        const auto paint = static_cast<std::uint64_t>(std::int64_t{rule.paintBattlerSet} - paints.low);
        const std::uint64_t key = (layer * slotSpan + slot) * paintSpan + paint;
        entries[i] = {key, static_cast<std::uint32_t>(i)};
        largestKey = std::max(largestKey, key);
    }
    radixSort(entries, largestKey);

    for (std::size_t i = 0; i < count; ++i) order[i] = entries[i].index;
    // Rules with equal keys are side by side; they differ, if at all, in their id sets.
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first + 1;
        while (last < count && entries[last].key == entries[first].key) ++last;
        if (last - first > 1)
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(first),
                      order.begin() + static_cast<std::ptrdiff_t>(last), byRule);
        first = last;
    }
    return order;
}

}  // namespace vestaro
