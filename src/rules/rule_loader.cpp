#include "rules/rule_loader.h"

#include <fstream>
#include <string>
#include <utility>

#include "host/host_interface.h"
#include "host/host_path.h"
#include "host/regular_file.h"
#include "rules/equip_slot.h"
#include "rules/id_list.h"
#include "rules/number_conversion.h"
#include "rules/row_reader.h"

namespace vestaro {
namespace {

// Sets are ascending, so their first and last ids bound all the others.
bool idsWithin(const IdSet& ids, std::int32_t count) {
    return !ids.empty() && *ids.begin() >= 0 && *ids.rbegin() <= count;
}

}  // namespace

WardrobeRule ruleFromFields(std::span<const std::string_view> fields) {
    // Braced initialisation runs in order: layer, slot, paintBattlerSet, heroBattlerSets, itemIds.
    return WardrobeRule{convertNumber(fields[layerColumn]), slotFromKeyword(fields[slotColumn]),
                        convertNumber(fields[paintBattlerSetColumn]),
                        parseIdList(fields[heroBattlerSetsColumn]),
                        parseIdList(fields[itemIdsColumn])};
}

bool passesChecks(const WardrobeRule& rule, TableCounts counts) {
    return rule.slot != noSlot && rule.paintBattlerSet >= 0 &&
           rule.paintBattlerSet <= counts.battlerSets &&
           idsWithin(rule.heroBattlerSets, counts.battlerSets) &&
           idsWithin(rule.itemIds, counts.items);
}

void loadRulesFrom(std::istream& in, TableCounts counts, RuleStore& store, RowObserver* observer) {
    Row row;
    // The first line is a header, skipped whatever it holds (and however long it is).
    bool good = readLine(in, row.line, maxRuleLineBytes, row.tooLong);
    if (observer) observer->header(row.line, good);
    for (std::int64_t line = 2; good; ++line) {
        good = readRow(in, row, keptFieldCount);
        if (!good) {
            // A last line without a line break is never used; an end of file right after a line
            // break is no line at all.
            if (observer && !row.line.empty()) {
                RowEvent event;
                event.line = line;
                event.outcome = RowOutcome::notRead;
                event.text = row.line;
                observer->row(event);
            }
            break;
        }
        RowEvent event{line, RowOutcome::dropped, row.line, row.tooLong, row.fields, row.fieldCount};
        WardrobeRule candidate;
        if (row.fieldCount >= ruleColumnCount) {
            candidate = ruleFromFields(row.fields);
            event.candidate = &candidate;
            if (passesChecks(candidate, counts)) {
                const auto [held, isNew] = store.insert(std::move(candidate));
                event.outcome = isNew ? RowOutcome::stored : RowOutcome::duplicate;
                event.candidate = event.storedRule = held;
            }
        }
        if (observer) observer->row(event);
    }
}

bool loadRulesFromFile(const std::filesystem::path& path, TableCounts counts, RuleStore& store,
                       RowObserver* observer) {
    // A FIFO would block the open, a device never ends, a folder reads as an empty file.
    if (!isRegularFile(path.string())) return false;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) return false;
    loadRulesFrom(in, counts, store, observer);
    return true;
}

void loadRules() {
    loadRulesFromFile(nativePath(ruleFilePath), TableCounts{battlerSetCount(), itemCount()},
                      ruleStore());
    // The walk's arrays are made now, at start-up, rather than in the first battle start.
    ruleStore().walk();
}

}  // namespace vestaro
