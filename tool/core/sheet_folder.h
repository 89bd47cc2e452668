// The game folder's sheet folder as the tool opens and names it: the folder the plug-in looks sheets
// up in (sheetFolder, "BattleCharSet\"), without the host's separator.
#pragma once

#include <string_view>

#include "compose/pose_stamp.h"

namespace vestaro::tool {

inline constexpr std::string_view sheetFolderName = sheetFolder.substr(0, sheetFolder.size() - 1);
static_assert(sheetFolder.back() == '\\' && sheetFolderName.find('\\') == std::string_view::npos,
              "the plug-in's sheet folder is one folder, written with the host's separator");

}  // namespace vestaro::tool
