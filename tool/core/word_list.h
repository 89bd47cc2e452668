// Names listed as a sentence lists them: "Ada", "Ada and Bo", "Ada, Bo and Cy".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vestaro::tool {

// `conjunction` joins the last two: "and" or "or".
std::string wordList(const std::vector<std::string>& words, std::string_view conjunction);

}  // namespace vestaro::tool
