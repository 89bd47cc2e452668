/*
 * Checks and fills finding templates. placeholdersOf validates a template and lists its names.
 * filledTemplate copies the text, swapping each `{name}` for the first value with that name.
 * wordedFinding builds a Finding from a kind's message and hint after checking that its message,
 * hint or fate uses each value.
 */
#include "core/finding_template.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/tool_as_typed.h"

namespace vestaro::tool {
namespace {

bool isNameCharacter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::logic_error templateError(std::string_view text, const std::string& what) {
    return std::logic_error("finding template \"" + std::string(text) + "\": " + what);
}

}  // namespace

std::optional<std::vector<std::string_view>> placeholdersOf(std::string_view text) {
    std::vector<std::string_view> names;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A '}' met here lies outside any placeholder, so "a}b" is malformed.
        if (text[at] == '}') return std::nullopt;
        if (text[at] != '{') continue;
        const std::size_t end = text.find('}', at + 1);
        if (end == std::string_view::npos || end == at + 1) return std::nullopt;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        // Letters only, so a '{' inside braces fails here: "{a{b}" is malformed, while "Row
        // {line}" gives [line].
        if (!std::all_of(name.begin(), name.end(), isNameCharacter)) return std::nullopt;
        names.push_back(name);
        at = end;
    }
    return names;
}

std::string filledTemplate(std::string_view text, std::span<const TemplateValue> values) {
    // Validating first lets the loop assume every '{' has a closing '}' with only letters between.
    if (!placeholdersOf(text)) throw templateError(text, "malformed");
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find('{', at);
        // When no '{' remains, open is npos and substr clamps the count, copying the rest of the
        // text before the break.
        out += text.substr(at, open - at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [&](const TemplateValue& v) { return v.name == name; });
        if (value == values.end()) throw templateError(text, "no value for {" + std::string(name) + "}");
        out += value->value;
        at = close + 1;
    }
    return out;
}

Finding wordedFinding(const FindingKind& kind, std::string file, std::span<const TemplateValue> values) {
    for (const TemplateValue& value : values) {
        const auto uses = [&](std::string_view text) {
            const auto names = placeholdersOf(text);
            return names && std::find(names->begin(), names->end(), value.name) != names->end();
        };
        // A malformed template uses no name; fate is only checked here, never filled.
        if (!uses(kind.message) && !uses(kind.hint) && !uses(kind.fate))
            throw std::logic_error("finding " + std::string(kind.code) + ": no template uses {" +
                                   std::string(value.name) + "}");
    }
    Finding finding;
    finding.code = std::string(kind.code);
    finding.severity = kind.severity;
    finding.file = std::move(file);
    finding.message = filledTemplate(kind.message, values);
    // A repair's hint starts with the command that makes it, as the user can paste it.
    std::vector<TemplateValue> hintValues(values.begin(), values.end());
    if (const auto names = placeholdersOf(kind.hint);
        names && std::find(names->begin(), names->end(), fixCommandPlaceholder) != names->end())
        hintValues.push_back({fixCommandPlaceholder, typedCommand({"check", "--fix"})});
    finding.hint = filledTemplate(kind.hint, hintValues);
    return finding;
}

}  // namespace vestaro::tool
