// File names for a party member's pictures that a game maker recognises and every file system
// takes: "<position>-<hero name>.png".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vestaro::tool {

// The position, a dash and the hero's name with every character that some file system refuses
// (control characters, / \ : * ? " < > |, a trailing dot or blank) and every byte that is not
// valid UTF-8 made "_", cut to 40 bytes at a character boundary; "hero<id>" for a name that leaves
// nothing.
std::string heroFileStem(std::int32_t position, std::string_view heroName, std::int32_t heroId);

}  // namespace vestaro::tool
