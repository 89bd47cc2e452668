// How `vestaro check` prints its report: grouped text for people, one JSON document for tools
// (described by docs/check.schema.json). Both are written as the check goes: the row listing while
// the rule file is read, the rest at the end, so that no output is ever held whole.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/check_report.h"
#include "core/finding_list.h"
#include "game_data.h"
#include "core/game_facts.h"
#include "core/rule_report.h"

namespace vestaro::tool {

// The version of the JSON document's layout; it grows by one whenever a member changes meaning or
// goes away (new members may appear without a new version).
inline constexpr int checkSchemaVersion = 1;

class CheckWriter : public RowSink {
public:
    // Before the first row.
    virtual void begin(const std::string& ruleFile) = 0;
    // After the last row.
    virtual void endRows(bool ruleFileFound, std::int64_t rowCount) = 0;
    // The rules, the party, the findings (in the order to tell them) and the exit status.
    virtual void finish(const CheckReport& report, const std::vector<Finding>& findings,
                        int exitStatus) = 0;
};

std::unique_ptr<CheckWriter> makeTextWriter(std::ostream& out, const standin::GameData& game,
                                            const GameFacts& facts, bool colour);
std::unique_ptr<CheckWriter> makeJsonWriter(std::ostream& out, const standin::GameData& game,
                                            const GameFacts& facts);

}  // namespace vestaro::tool
