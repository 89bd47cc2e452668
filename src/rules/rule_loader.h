// Reads the rule file into the rule store, telling an optional observer what became of each row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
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

// The candidate rule of a data row with at least eight fields.
WardrobeRule ruleFromFields(std::span<const std::string_view> fields);

// Whether the rule may be stored: a slot keyword was recognised, the battler set to paint and every
// hero battler set lie in 0..battlerSets, every item id in 0..items, and neither id set is empty.
bool passesChecks(const WardrobeRule& rule, TableCounts counts);

enum class RowOutcome { stored, duplicate, dropped, notRead };

struct RowEvent {
    std::int64_t line = 0;  // 1-based; the header is line 1
    RowOutcome outcome = RowOutcome::dropped;
    std::string_view text;  // the line without its line end (its start, when it is too long)
    bool tooLong = false;   // longer than maxRuleLineBytes: read past, no fields, no rule
    std::span<const std::string_view> fields;  // the first keptFieldCount fields
    std::size_t fieldCount = 0;                 // all fields of the line
    // The rule the row gives; null when the row had too few fields or was not read.
    const WardrobeRule* candidate = nullptr;
    // For stored and duplicate rows: the rule as the store holds it, for as long as it does.
    const WardrobeRule* storedRule = nullptr;
};

// Sees every line of the file as the loader handles it; the texts are valid during the call only.
// The plug-in itself passes none.
class RowObserver {
public:
    virtual ~RowObserver() = default;
    virtual void header(std::string_view /*text*/, bool /*endedWithLineBreak*/) {}
    virtual void row(const RowEvent& event) = 0;
};

// Adds every data row of an open rule file that passes the checks to the store. Should reading
// throw, the rules of the rows before stay stored.
void loadRulesFrom(std::istream& in, TableCounts counts, RuleStore& store,
                   RowObserver* observer = nullptr);

// Opens the file (binary: line ends are handled by the reader) and loads it. Returns false, and
// adds nothing, when the path does not lead to a regular file or the file cannot be opened.
bool loadRulesFromFile(const std::filesystem::path& path, TableCounts counts, RuleStore& store,
                       RowObserver* observer = nullptr);

// The plug-in's load: the fixed rule file path, the host's table counts, the process-wide store;
// then the store's walk, made before the first battle start needs it.
void loadRules();

}  // namespace vestaro
