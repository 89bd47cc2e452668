// How `vestaro check` prints its report: grouped text for people, one JSON document for tools
// (described by docs/check.schema.json). Both are written as the check goes: the row listing while
// the rule file is read, the rest from the analysis at the end, so that no output is ever held
// whole.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/finding.h"
#include "core/game_analysis.h"

namespace vestaro::tool {

// The version of the JSON document's layout; it grows by one whenever a member changes meaning or
// goes away (new members may appear without a new version).
inline constexpr int checkSchemaVersion = 1;

class CheckWriter : public RowListing {
public:
    // After the last row: the end of the listing, the rules, the party, the findings (in the order
    // to tell them) and the exit status.
    virtual void finish(const GameAnalysis& analysis, const std::vector<Finding>& findings,
                        int exitStatus) = 0;
};

std::unique_ptr<CheckWriter> makeTextWriter(std::ostream& out, bool colour);
std::unique_ptr<CheckWriter> makeJsonWriter(std::ostream& out);

// What both writers word alike.
std::string_view keywordOf(EquipSlot slot);
const char* outcomeText(RowOutcome outcome);
const char* severityText(Severity severity);

}  // namespace vestaro::tool
