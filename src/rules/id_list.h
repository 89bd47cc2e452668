// Id lists of the rule file: ids separated by semicolons, optionally wrapped in double quotes.
#pragma once

#include <string_view>

#include "rules/id_set.h"

namespace vestaro {

// Never empty: every piece, the empty ones included, contributes one id.
IdSet parseIdList(std::string_view text);

}  // namespace vestaro
