// One thing `vestaro check` tells the game maker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vestaro::tool {

enum class Severity { error, warning };

struct Finding {
    Severity severity = Severity::warning;
    std::string file;                   // as the game maker knows it, e.g. OndrelPlugins\Vestaro.csv
    std::optional<std::int64_t> line;   // 1-based; none when the finding is about a whole file
    std::optional<std::int64_t> column; // 1-based byte column within the line
    std::string message;                // what is wrong
    std::string hint;                   // what to do
};

}  // namespace vestaro::tool
