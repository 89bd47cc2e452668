#include "rules/rule_order.h"

#include <algorithm>
#include <bit>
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

// The span of values a field takes in the batch, so that the fields fit one 64-bit key.
struct FieldRange {
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = std::numeric_limits<std::int64_t>::min();

    void add(std::int64_t value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    std::uint64_t width() const { return static_cast<std::uint64_t>(high - low) + 1; }
};

// Stable least-significant-digit radix sort by `key`, in as few passes of at most 11 bits as the
// largest key needs (the counts of a pass stay in the level-1 cache). The counts of every pass are
// taken in one sweep; a pass in which every key has the same digit is skipped.
void radixSort(std::vector<KeyedIndex>& entries, std::uint64_t largestKey) {
    constexpr unsigned maxDigitBits = 11;
    const auto keyBits = static_cast<unsigned>(std::bit_width(largestKey));
    if (keyBits == 0) return;
    const unsigned passes = (keyBits + maxDigitBits - 1) / maxDigitBits;
    const unsigned digitBits = (keyBits + passes - 1) / passes;
    const std::size_t buckets = std::size_t{1} << digitBits;
    const std::uint64_t digitMask = buckets - 1;

    std::vector<std::size_t> counts(passes * buckets);
    for (const KeyedIndex& entry : entries)
        for (unsigned pass = 0; pass < passes; ++pass)
            ++counts[pass * buckets + ((entry.key >> (pass * digitBits)) & digitMask)];

    std::vector<KeyedIndex> scratch(entries.size());
    for (unsigned pass = 0; pass < passes; ++pass) {
        const auto first = counts.begin() + static_cast<std::ptrdiff_t>(pass * buckets);
        const auto last = first + static_cast<std::ptrdiff_t>(buckets);
        if (std::find(first, last, entries.size()) != last) continue;
        std::size_t offset = 0;
        for (auto count = first; count != last; ++count) offset += std::exchange(*count, offset);
        const unsigned shift = pass * digitBits;
        for (const KeyedIndex& entry : entries) {
            const auto digit = static_cast<std::ptrdiff_t>((entry.key >> shift) & digitMask);
            scratch[first[digit]++] = entry;
        }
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
    // The first hero battler set orders rules that agree in the three integer fields; an empty set
    // comes before every other.
    constexpr std::int64_t beforeEveryId = std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1;
    const auto firstHeroSet = [](const WardrobeRule& rule) -> std::int64_t {
        return rule.heroBattlerSets.empty() ? beforeEveryId : rule.heroBattlerSets.front();
    };
    FieldRange layers, slots, paints, heroSets;
    for (std::size_t i = 0; i < count; ++i) {
        const WardrobeRule& rule = batch[i];
        layers.add(rule.layer);
        slots.add(rule.slot);
        paints.add(rule.paintBattlerSet);
        heroSets.add(firstHeroSet(rule));
    }
    // Mixed radix: the key orders as (layer, slot, paintBattlerSet, first hero battler set) do.
    // Should their spans not fit 64 bits together, the last field is left out; should the first
    // three not fit (values spread over most of the 32-bit range), whole rules are compared.
    constexpr std::uint64_t keyLimit = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t keySpan = 1;
    const auto fits = [&keySpan](const FieldRange& range) {
        if (range.width() > keyLimit / keySpan) return false;
        keySpan *= range.width();
        return true;
    };
    if (!fits(paints) || !fits(slots) || !fits(layers)) {
        std::sort(order.begin(), order.end(), byRule);
        return order;
    }
    const bool withHeroSet = fits(heroSets);
    std::vector<KeyedIndex> entries(count);
    std::uint64_t largestKey = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const WardrobeRule& rule = batch[i];
        const auto digit = [](std::int64_t value, const FieldRange& range) {
            return static_cast<std::uint64_t>(value - range.low);
        };
        std::uint64_t key = (digit(rule.layer, layers) * slots.width() + digit(rule.slot, slots)) *
                                paints.width() +
                            digit(rule.paintBattlerSet, paints);
        if (withHeroSet) key = key * heroSets.width() + digit(firstHeroSet(rule), heroSets);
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
