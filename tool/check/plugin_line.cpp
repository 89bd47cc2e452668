#include "check/plugin_line.h"

#include "rules/equip_slot.h"
#include "rules/row_reader.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

bool isValueColumn(std::size_t column) {
    return column == slotColumn || column == paintBattlerSetColumn || column == layerColumn;
}

std::string csvQuoted(std::string_view cell) {
    std::string quoted = "\"";
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

}  // namespace

bool isListColumn(std::size_t column) { return column == itemIdsColumn || column == heroBattlerSetsColumn; }

std::optional<WardrobeRule> candidateOf(std::span<const std::string_view> fields) {
    if (fields.size() < ruleColumnCount) return std::nullopt;
    return ruleFromFields(fields);
}

PluginReading pluginReading(std::string_view line) {
    if (line.size() > maxRuleLineBytes) return {};
    std::vector<std::string_view> fields;
    if (cutFields(line, fields, keptFieldCount) < ruleColumnCount) return {};
    PluginReading reading{ruleFromFields(fields)};
    reading.isRule = reading.candidate->slot != noSlot;
    return reading;
}

WrittenLine pluginLine(const std::vector<std::string>& cells) {
    WrittenLine line;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const std::string& cell = cells[column];
        if (cell.find_first_of(",\r\n") != std::string::npos) {
            line.badColumn = column;
            return line;
        }
        if (column > 0) line.text += ',';
        // Quoted, a list or a text with ';' stays one cell when a spreadsheet that splits at ';'
        // opens the file; the plug-in takes a list's quotes away and reads no text column.
        if (isListColumn(column) && cell.find(';') != std::string::npos) line.text += '"' + cell + '"';
        else if (!isListColumn(column) && !isValueColumn(column) &&
                 (cell.find(';') != std::string::npos || cell.starts_with('"')))
            line.text += csvQuoted(cell);
        else line.text += cell;
    }
    // A comma at the very end opens no field: an empty last cell needs one of its own.
    if (cells.size() > 1 && cells.back().empty()) line.text += ',';
    return line;
}

std::string headerLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const std::string& cell = cells[column];
        if (column > 0) line += ',';
        line += cell.find_first_of(",;\r\n") != std::string::npos || cell.starts_with('"') ? csvQuoted(cell) : cell;
    }
    return line;
}

}  // namespace vestaro::tool
