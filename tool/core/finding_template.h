// Fills a finding row's templates: `{name}` is replaced by the value named `name`. A template names
// only letters between its braces and holds no other brace. A placeholder without a value, or a
// value no template of the row uses, is a mistake in the tool, not in the game: it throws
// std::logic_error, and the tests that word each code find it.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/finding.h"
#include "core/finding_codes.h"

namespace vestaro::tool {

// Filled by wordedFinding itself: `vestaro check --fix` as the tool was started.
inline constexpr std::string_view fixCommandPlaceholder = "fixCommand";

struct TemplateValue {
    std::string_view name;
    std::string value;
};

using TemplateValues = std::initializer_list<TemplateValue>;

// The names a template uses, in order, repeats included; none when the template is malformed.
std::optional<std::vector<std::string_view>> placeholdersOf(std::string_view text);

// The template with its placeholders filled; values it does not use are passed over.
std::string filledTemplate(std::string_view text, std::span<const TemplateValue> values);
inline std::string filledTemplate(std::string_view text, TemplateValues values) {
    return filledTemplate(text, std::span(values.begin(), values.size()));
}

// A finding of the row about `file`, its message and hint filled from `values`, each of which the
// row's message, hint or fate must use.
Finding wordedFinding(const FindingKind& kind, std::string file, std::span<const TemplateValue> values);
inline Finding wordedFinding(const FindingKind& kind, std::string file, TemplateValues values = {}) {
    return wordedFinding(kind, std::move(file), std::span(values.begin(), values.size()));
}

}  // namespace vestaro::tool
