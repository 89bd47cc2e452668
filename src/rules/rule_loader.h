// Reads the rule file into the rule store, reporting each row's fate to an optional observer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <string_view>

#include "rules/rule_store.h"
#include "rules/wardrobe_rule.h"

namespace vestaro {

inline constexpr std::string_view ruleFilePath = "OndrelPlugins\\Vestaro.csv";

// Columns of a data row; a row needs at least `ruleColumnCount` fields.
inline constexpr std::size_t itemIdsColumn = 1;
inline constexpr std::size_t slotColumn = 2;
inline constexpr std::size_t paintBattlerSetColumn = 4;
inline constexpr std::size_t layerColumn = 5;
inline constexpr std::size_t heroBattlerSetsColumn = 7;
inline constexpr std::size_t ruleColumnCount = 8;
// A data row keeps this many of its fields and only counts the rest: the loader reads columns 0 to
// 7, and a view of every field of a line of commas would take 16 bytes for each byte of the file.
inline constexpr std::size_t keptFieldCount = 64;

struct TableCounts {
    std::int32_t battlerSets = 0;
    std::int32_t items = 0;
};

// The checks a row must pass, in the order they are made.
enum class RuleCheck {
    enoughFields,               // value: the number of fields, bound: 8
    slotKnown,                  // value: 0
    paintBattlerSetNotNegative, // value: paintBattlerSet, bound: 0
    paintBattlerSetWithinCount, // value: paintBattlerSet, bound: battler set count
    heroBattlerSetsNotEmpty,
    heroBattlerSetsWithinRange, // value: the first id out of range, bound: 0 or the count it broke
    itemIdsNotEmpty,
    itemIdsWithinRange,         // value: the first id out of range, bound: 0 or the count it broke
};

struct RuleViolation {
    RuleCheck check;
    std::int64_t value = 0;
    std::int64_t bound = 0;
};

// The candidate rule of a data row with at least eight fields.
WardrobeRule ruleFromFields(std::span<const std::string_view> fields);

// The first check the rule fails, or nothing when it may be stored.
std::optional<RuleViolation> validateRule(const WardrobeRule& rule, TableCounts counts);

enum class RowOutcome { stored, duplicate, dropped, notRead };

struct RowEvent {
    std::int64_t line = 0;  // 1-based; the header is line 1
    RowOutcome outcome = RowOutcome::dropped;
    std::string_view text;  // the line without its line end
    std::span<const std::string_view> fields;  // the first keptFieldCount fields
    std::size_t fieldCount = 0;                 // all fields of the line
    const WardrobeRule* candidate = nullptr;  // null when the row had too few fields or was not read
    std::optional<RuleViolation> violation;   // set for dropped rows
    // For stored and duplicate rows: the rule as the store holds it, or will hold it once the load
    // ends (rules go into the store together then). Like the texts, valid during the call only.
    const WardrobeRule* storedRule = nullptr;
};

// Sees every line of the file as the loader handles it. The plug-in itself passes none.
class RowObserver {
public:
    virtual ~RowObserver() = default;
    virtual void header(std::string_view /*text*/, bool /*endedWithLineBreak*/) {}
    virtual void row(const RowEvent& event) = 0;
};

// Loads every data row of an open rule file into the store.
void loadRulesFrom(std::istream& in, TableCounts counts, RuleStore& store,
                   RowObserver* observer = nullptr);

// Opens the file (binary: line ends are handled by the reader) and loads it. Returns false, and
// adds nothing, when the file cannot be opened.
bool loadRulesFromFile(const std::filesystem::path& path, TableCounts counts, RuleStore& store,
                       RowObserver* observer = nullptr);

// The plug-in's load: the fixed rule file path, the host's table counts, the process-wide store.
void loadRules();

}  // namespace vestaro
