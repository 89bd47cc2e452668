// The labelled picture of a pose sheet in docs/drawing-sheets.md: a battler set's sheet enlarged,
// with its strips (one per row), the three frames of each, the poses that take each row, and a
// mirrored pose beside it. An SVG document, so that its labels stay sharp at any size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "picture.h"

namespace vestaro::demo {

// `poseRows` holds the sheet row of each of the battler set's poses, in pose order.
std::string sheetDiagramSvg(const standin::Picture& sheet, const std::string& sheetName,
                            const std::vector<std::int32_t>& poseRows);

// The picture of battler set 1's sheet of the game in `gameDir`, labelled with its poses' rows.
// Throws std::runtime_error when the game has no such battler set or its sheet does not decode.
std::string gameSheetDiagramSvg(const std::filesystem::path& gameDir);

}  // namespace vestaro::demo
