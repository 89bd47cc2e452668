// Any bytes as a rule file, with any table counts: every stored rule must satisfy the store's
// invariants, the observer must see exactly what the store holds, and the plug-in's silent load
// must store the same rules.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_require.h"
#include "rules/rule_loader.h"

namespace {

using vestaro::fuzz::require;

// Gets one call per row the loader reads and checks each row against the store's rules as it goes,
// counting the rows that end up stored.
class CountingObserver : public vestaro::RowObserver {
public:
    // Keeps the same table counts the load uses, so a dropped row is judged against the bounds it
    // was loaded with.
    explicit CountingObserver(vestaro::TableCounts tableCounts) : counts(tableCounts) {}
    void row(const vestaro::RowEvent& event) override {
        if (event.outcome == vestaro::RowOutcome::stored) ++stored;
        // A row reports at most keptFieldCount fields, and each field must be a view into the
        // row's own text, never a copy or a view past its end.
        require(event.fields.size() == std::min(event.fieldCount, vestaro::keptFieldCount));
        for (const std::string_view field : event.fields)
            require(field.data() >= event.text.data() &&
                    field.data() + field.size() <= event.text.data() + event.text.size());
        // A dropped row must have too few columns, or have a candidate rule that fails
        // passesChecks.
        if (event.outcome == vestaro::RowOutcome::dropped)
            require(event.fieldCount < vestaro::ruleColumnCount ||
                    (event.candidate != nullptr && !vestaro::passesChecks(*event.candidate, counts)));
        // A stored row and a duplicate row both point at a rule in the store that equals the row's
        // candidate.
        if (event.outcome == vestaro::RowOutcome::stored ||
            event.outcome == vestaro::RowOutcome::duplicate)
            require(event.storedRule != nullptr && event.candidate != nullptr &&
                    *event.storedRule == *event.candidate);
    }
    vestaro::TableCounts counts;
    std::size_t stored = 0;
};

// True when the set is non-empty and every id lies in 0..count inclusive. With count 3, {0, 3}
// passes, while {} and {4} fail.
bool idsWithin(const vestaro::IdSet& ids, std::int32_t count) {
    if (ids.empty()) return false;
    for (const std::int32_t id : ids)
        if (id < 0 || id > count) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first eight bytes become the two table counts in native byte order, so they can be
    // negative or huge. The rest is the file text.
    if (size < 8) return 0;
    vestaro::TableCounts counts;
    std::memcpy(&counts.battlerSets, data, 4);
    std::memcpy(&counts.items, data + 4, 4);
    const std::string text(reinterpret_cast<const char*>(data + 8), size - 8);

    // Binary mode hands every byte to the loader unchanged.
    std::istringstream in(text, std::ios::in | std::ios::binary);
    vestaro::RuleStore store;
    CountingObserver observer(counts);
    vestaro::loadRulesFrom(in, counts, store, &observer);

    // One stored event per stored rule, so duplicates and drops never reach the store.
    require(observer.stored == store.size());

    // The plug-in's own load, which no observer watches, must store the very same rules.
    std::istringstream silentIn(text, std::ios::in | std::ios::binary);
    vestaro::RuleStore silentStore;
    vestaro::loadRulesFrom(silentIn, counts, silentStore);
    require(silentStore == store);
    // Each rule must be strictly greater than the one before, so the store is sorted and holds no
    // two equal rules.
    const vestaro::WardrobeRule* previous = nullptr;
    for (const vestaro::WardrobeRule& rule : store) {
        // Slot must be 1..5, and ids must fall within the fuzzed counts.
        require(rule.slot >= 1 && rule.slot <= 5);
        require(rule.paintBattlerSet >= 0 && rule.paintBattlerSet <= counts.battlerSets);
        require(idsWithin(rule.heroBattlerSets, counts.battlerSets));
        require(idsWithin(rule.itemIds, counts.items));
        if (previous) require(*previous < rule);
        previous = &rule;
    }
    return 0;
}
