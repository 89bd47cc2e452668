#include "rules/rule_loader.h"

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "host/host_interface.h"
#include "host/host_path.h"
#include "rules/equip_slot.h"
#include "rules/id_list.h"
#include "rules/number_conversion.h"
#include "rules/row_reader.h"

namespace vestaro {
namespace {

// The first id outside 0..count, in ascending order, as a violation of `check`.
std::optional<RuleViolation> firstIdOutOfRange(const IdSet& ids, std::int32_t count,
                                               RuleCheck check) {
    for (const std::int32_t id : ids) {
        if (id < 0) return RuleViolation{check, id, 0};
        if (id > count) return RuleViolation{check, id, count};
    }
    return std::nullopt;
}

}  // namespace

WardrobeRule ruleFromFields(std::span<const std::string_view> fields) {
    WardrobeRule rule;
    rule.layer = convertNumber(fields[layerColumn]);
    rule.slot = slotFromKeyword(fields[slotColumn]);
    rule.paintBattlerSet = convertNumber(fields[paintBattlerSetColumn]);
    rule.heroBattlerSets = parseIdList(fields[heroBattlerSetsColumn]);
    rule.itemIds = parseIdList(fields[itemIdsColumn]);
    return rule;
}

std::optional<RuleViolation> validateRule(const WardrobeRule& rule, TableCounts counts) {
    if (rule.slot == noSlot) return RuleViolation{RuleCheck::slotKnown, rule.slot, 0};
    if (rule.paintBattlerSet < 0)
        return RuleViolation{RuleCheck::paintBattlerSetNotNegative, rule.paintBattlerSet, 0};
    if (rule.paintBattlerSet > counts.battlerSets)
        return RuleViolation{RuleCheck::paintBattlerSetWithinCount, rule.paintBattlerSet,
                             counts.battlerSets};
    if (rule.heroBattlerSets.empty()) return RuleViolation{RuleCheck::heroBattlerSetsNotEmpty};
    if (auto violation = firstIdOutOfRange(rule.heroBattlerSets, counts.battlerSets,
                                           RuleCheck::heroBattlerSetsWithinRange))
        return violation;
    if (rule.itemIds.empty()) return RuleViolation{RuleCheck::itemIdsNotEmpty};
    return firstIdOutOfRange(rule.itemIds, counts.items, RuleCheck::itemIdsWithinRange);
}

namespace {

// The rules of a load that no observer watches. Each row's fate need not be known at once, so they
// go into the store together, in the store's own order, each right after the one before: put in one
// by one in file order, every rule would cost a search from the root of a large store, with a cache
// miss at each level.
class GatheredRules {
public:
    void add(WardrobeRule&& rule) { rules_.push_back(std::move(rule)); }

    void storeInto(RuleStore& store) {
        std::sort(rules_.begin(), rules_.end());
        for (WardrobeRule& rule : rules_) store.insert(store.end(), std::move(rule));
        rules_.clear();
    }

private:
    std::vector<WardrobeRule> rules_;
};

// Reads the rows; rules that pass go straight into the store when an observer watches, into
// `gathered` when none does.
void readRules(std::istream& in, TableCounts counts, RuleStore& store, RowObserver* observer,
               GatheredRules& gathered) {
    Row row;
    std::int64_t line = 1;
    // The first line is a header, skipped whatever it holds, so it is not cut into fields.
    bool good = readLine(in, row.line);
    if (observer) observer->header(row.line, good);
    if (!good) return;

    for (;;) {
        ++line;
        good = readLine(in, row.line);
        RowEvent event;
        event.line = line;
        event.text = row.line;
        if (!good) {
            // A last line without a line break is never used; an end of file right after a line
            // break is no line at all.
            if (observer && !row.line.empty()) {
                event.outcome = RowOutcome::notRead;
                observer->row(event);
            }
            return;
        }
        event.fieldCount = cutFields(row.line, row.fields, keptFieldCount);
        event.fields = row.fields;
        if (event.fieldCount < ruleColumnCount) {
            if (observer) {
                event.violation = RuleViolation{RuleCheck::enoughFields,
                                                static_cast<std::int64_t>(event.fieldCount),
                                                static_cast<std::int64_t>(ruleColumnCount)};
                observer->row(event);
            }
            continue;
        }
        WardrobeRule candidate = ruleFromFields(row.fields);
        event.violation = validateRule(candidate, counts);
        if (!observer) {
            if (!event.violation) gathered.add(std::move(candidate));
            continue;
        }
        event.candidate = &candidate;
        if (!event.violation) {
            const auto [position, inserted] = store.insert(candidate);
            event.outcome = inserted ? RowOutcome::stored : RowOutcome::duplicate;
            event.storedRule = &*position;
        }
        observer->row(event);
    }
}

}  // namespace

void loadRulesFrom(std::istream& in, TableCounts counts, RuleStore& store, RowObserver* observer) {
    GatheredRules gathered;
    try {
        readRules(in, counts, store, observer, gathered);
    } catch (...) {
        // What was read until then is stored all the same, as when each rule went in at once.
        gathered.storeInto(store);
        throw;
    }
    gathered.storeInto(store);
}

bool loadRulesFromFile(const std::filesystem::path& path, TableCounts counts, RuleStore& store,
                       RowObserver* observer) {
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) return false;
    loadRulesFrom(in, counts, store, observer);
    return true;
}

void loadRules() {
    loadRulesFromFile(nativePath(ruleFilePath), TableCounts{battlerSetCount(), itemCount()},
                      ruleStore());
}

}  // namespace vestaro
