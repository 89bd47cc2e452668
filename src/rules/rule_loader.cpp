#include "rules/rule_loader.h"

#include <fstream>
#include <set>
#include <utility>

#include "host/host_interface.h"
#include "host/host_path.h"
#include "rules/equip_slot.h"
#include "rules/id_list.h"
#include "rules/line_reader.h"
#include "rules/number_conversion.h"
#include "rules/row_reader.h"
#include "rules/rule_batch.h"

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
    // Braced initialisation runs in order: layer, slot, paintBattlerSet, heroBattlerSets, itemIds.
    return WardrobeRule{convertNumber(fields[layerColumn]), slotFromKeyword(fields[slotColumn]),
                        convertNumber(fields[paintBattlerSetColumn]),
                        parseIdList(fields[heroBattlerSetsColumn]),
                        parseIdList(fields[itemIdsColumn])};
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

// The rules a load has read so far. They go into the store together when the load ends, however it
// ends: put in one at a time, each would move every rule after its place.
class LoadedRules {
public:
    explicit LoadedRules(const RuleStore& store) : store_(store) {}

    // The plug-in's own load: no row's fate needs to be known before the end.
    void add(WardrobeRule&& rule) { rules_.push_back(std::move(rule)); }

    // For an observer, which learns at once whether the rule is new: the rule as the store will
    // hold it (valid until the load ends), and whether no earlier row or earlier load gave it.
    std::pair<const WardrobeRule*, bool> addSeen(const WardrobeRule& rule) {
        const auto held = store_.find(rule);
        if (held != store_.end()) return {&*held, false};
        const auto [position, inserted] = seen_.insert(rule);
        return {&*position, inserted};
    }

    void storeInto(RuleStore& store) {
        for (const WardrobeRule& rule : seen_) rules_.push_back(rule);
        seen_.clear();
        store.insertAll(std::move(rules_));
    }

private:
    const RuleStore& store_;
    RuleBatch rules_;
    std::set<WardrobeRule> seen_;
};

// Reads the rows into `loaded`, telling the observer, if any, what became of each.
void readRules(std::istream& in, TableCounts counts, RowObserver* observer, LoadedRules& loaded) {
    LineReader file(in);
    Row row;
    std::int64_t line = 1;
    // The first line is a header, skipped whatever it holds, so it is not cut into fields.
    bool good = file.readLine(row.line);
    if (observer) observer->header(row.line, good);
    if (!good) return;

    if (observer == nullptr) {
        // The plug-in's own load: nobody learns a row's fate, so rows are only read and checked.
        while (readRow(file, row, ruleColumnCount)) {
            if (row.fieldCount < ruleColumnCount) continue;
            WardrobeRule candidate = ruleFromFields(row.fields);
            if (!validateRule(candidate, counts)) loaded.add(std::move(candidate));
        }
        return;
    }
    for (;;) {
        ++line;
        good = readRow(file, row, keptFieldCount);
        RowEvent event;
        event.line = line;
        event.text = row.line;
        if (!good) {
            // A last line without a line break is never used; an end of file right after a line
            // break is no line at all.
            if (!row.line.empty()) {
                event.outcome = RowOutcome::notRead;
                observer->row(event);
            }
            return;
        }
        event.fieldCount = row.fieldCount;
        event.fields = row.fields;
        if (event.fieldCount < ruleColumnCount) {
            event.violation = RuleViolation{RuleCheck::enoughFields,
                                            static_cast<std::int64_t>(event.fieldCount),
                                            static_cast<std::int64_t>(ruleColumnCount)};
            observer->row(event);
            continue;
        }
        WardrobeRule candidate = ruleFromFields(row.fields);
        event.violation = validateRule(candidate, counts);
        event.candidate = &candidate;
        if (!event.violation) {
            const auto [rule, isNew] = loaded.addSeen(candidate);
            event.outcome = isNew ? RowOutcome::stored : RowOutcome::duplicate;
            event.storedRule = rule;
        }
        observer->row(event);
    }
}

}  // namespace

void loadRulesFrom(std::istream& in, TableCounts counts, RuleStore& store, RowObserver* observer) {
    LoadedRules loaded(store);
    try {
        readRules(in, counts, observer, loaded);
    } catch (...) {
        // What was read until then is stored all the same.
        loaded.storeInto(store);
        throw;
    }
    loaded.storeInto(store);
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
