// Paints one battler set, as one layer, into a hero's 32 pose images.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "vestaro/host_binding.h"

namespace vestaro {

// A pose is the 144 x 48 strip of one row of its sheet: sheet row r covers pixel rows 48r..48r+47.
inline constexpr std::int32_t poseRowWidth = 144;
inline constexpr std::int32_t poseRowHeight = 48;
inline constexpr std::int32_t posesPerBattlerSet = 32;

inline constexpr std::string_view sheetFolder = "BattleCharSet\\";
inline constexpr std::array<std::string_view, 3> sheetExtensions{".png", ".bmp", ".xyz"};

// Sheet pixels of this index are transparent.
inline constexpr std::uint8_t sheetMaskColor = 0;

// The native path of the first of "BattleCharSet\" + name + ".png", ".bmp", ".xyz" that is a
// regular file (after following links) and opens for reading, or empty text when none is. The same path is handed to the picture loader, so the
// probe and the load see one file. Uses one process-wide stream: not re-entrant.
std::string findSheetFile(std::string_view sheetName);

// For each pose position p in 0..31 of the battler set, copies the pose's strip from its sheet onto
// the hero's pose image p, leaving a pixel as it was wherever the sheet holds index 0. Poses of
// another kind, without a sheet name, without a pose definition or without a pose image are left
// alone, and so is a pose whose sheet cannot be found. Only the part of the strip that lies inside
// both the sheet and the pose image is copied. A sheet is loaded once for each run of consecutive
// painted poses that name it.
void stampBattlerSet(std::int32_t battlerSetId, HeroRecord& hero);

}  // namespace vestaro
