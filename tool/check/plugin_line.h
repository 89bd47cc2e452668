// A line of the rule file between the plug-in and the cells a spreadsheet meant: what rule the
// plug-in makes of a line, and the line it cuts back into given cells.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/wardrobe_rule.h"

namespace vestaro::tool {

bool isListColumn(std::size_t column);

// The rule the plug-in makes of these fields; none for a row with too few of them.
std::optional<WardrobeRule> candidateOf(std::span<const std::string_view> fields);

// How the plug-in reads one line, as its loader does: a line past the length it holds gives no
// rule, and only its first fields are kept.
struct PluginReading {
    std::optional<WardrobeRule> candidate;
    bool isRule = false;  // enough fields and a slot keyword: a rule row as it stands
};
PluginReading pluginReading(std::string_view line);

// A line the plug-in cuts into exactly these cells, or the column of the first cell no line can
// hold: one with a comma (the plug-in cuts at every comma, quoted or not) or a line break.
struct WrittenLine {
    std::string text;
    std::optional<std::size_t> badColumn;
};
WrittenLine pluginLine(const std::vector<std::string>& cells);

// The header is no row the plug-in reads: any cell can be written, in quotes where it must be.
std::string headerLine(const std::vector<std::string>& cells);

}  // namespace vestaro::tool
