// Which of a new game's sheets are heroes' bodies and which are gear, told by what each sheet shows:
// a body covers a figure's whole height in its strips, gear (a helmet, a cloak, a sword) a part of
// it. Names, in any of several languages, are only a hint for a sheet that shows nothing to measure;
// the game maker may also name the bodies outright.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture.h"

namespace vestaro::tool {

// What a sheet shows: the rows its figures cover, on average over every frame that shows anything;
// none for a sheet that does not decode or shows nothing.
std::optional<std::int32_t> coveredRows(const standin::Picture& sheet);

struct SheetToTell {
    std::string name;                    // as game.json names the sheet
    std::optional<std::int32_t> rows;    // coveredRows of its picture
};

struct BodyVerdict {
    bool body = false;
    std::string why;   // "its figures cover 42 of a strip's 48 rows: a whole figure"
};

// A verdict per sheet, in the order given. `named` holds the names the game maker gave as bodies,
// or is empty to tell them by what they show.
std::vector<BodyVerdict> tellBodies(const std::vector<SheetToTell>& sheets, const std::vector<std::string>& named);

// The hint word of the name, in the lists of body words or gear words, or empty.
std::string_view bodyWordIn(std::string_view name);
std::string_view gearWordIn(std::string_view name);

}  // namespace vestaro::tool
