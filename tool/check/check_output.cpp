/*
 * Turns slot, row-outcome and severity values into the words both report writers print; a value
 * outside the names listed prints as "?".
 */
#include "check/check_output.h"

namespace vestaro::tool {

std::string_view keywordOf(EquipSlot slot) {
    // A slot whose index lies past the keyword table prints as "?" instead of reading beyond the
    // table.
    const auto index = static_cast<std::size_t>(slot);
    return index < slotKeywords.size() ? slotKeywords[index] : "?";
}

const char* outcomeText(RowOutcome outcome) {
    switch (outcome) {
        case RowOutcome::stored: return "stored";
        case RowOutcome::duplicate: return "duplicate";
        case RowOutcome::dropped: return "dropped";
        case RowOutcome::notRead: return "not read";
    }
    return "?";
}

const char* severityText(Severity severity) {
    switch (severity) {
        case Severity::error: return "error";
        case Severity::warning: return "warning";
        case Severity::info: return "info";
    }
    return "?";
}

}  // namespace vestaro::tool
