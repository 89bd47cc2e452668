// Any bytes as a rule file for `check --fix`: the repair ends, what it writes stays within the size
// the tool reads and gives exactly the text a second repair leaves alone, and the account of it
// never shows more lines than it counts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check/rule_file_repair.h"
#include "core/rule_file_look.h"
#include "fuzz_require.h"

namespace {

using vestaro::fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vestaro::tool;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Repair repair = repairRuleFile(bytes, shapeOfRuleFile(bytes));
    for (const CauseChanges& changes : repair.changes)
        require(changes.count >= static_cast<std::int64_t>(changes.first.size()) &&
                changes.first.size() <= repairLinesShown);
    for (const LeftRows& rows : repair.left)
        require(rows.count >= static_cast<std::int64_t>(rows.first.size()) && rows.first.size() <= repairLinesShown);
    if (repair.causes.empty()) return 0;
    require(repair.refused.empty() && repair.text != bytes && repair.text.size() <= maxRuleFileBytes);
    const Repair again = repairRuleFile(repair.text, shapeOfRuleFile(repair.text));
    require(again.causes.empty() && again.refused.empty());
    return 0;
}
