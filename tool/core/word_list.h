// Names listed as a sentence lists them: "Ada", "Ada and Bo", "Ada, Bo and Cy"; numbers as ranges.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vestaro::tool {

// `conjunction` joins the last two: "and" or "or".
std::string wordList(const std::vector<std::string>& words, std::string_view conjunction);

// "0-3, 7, 9, 10": ascending numbers, a run of three or more as a range.
std::string rangeList(const std::vector<int>& values);

}  // namespace vestaro::tool
