// Where a sheet name leads. The host opens "BattleCharSet\" + the name + an extension, so a name can
// lead out of the game folder: by "..", by a drive or a path from the root, or through a link. The
// plug-in opens what the host's name says, as its contract with the host is; check tells it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vestaro::tool {

enum class SheetPlace {
    inGame,        // within BattleCharSet, or at least within the game folder
    climbsOut,     // its ".." parts lead out of BattleCharSet
    rooted,        // it starts with a separator or names a drive ("C:"), so it does not read as a
                   // name within BattleCharSet
    linkedOutside  // the file found for it is, or lies behind, a link that leads out of the game folder
};

struct SheetWhere {
    SheetPlace place = SheetPlace::inGame;
    std::string target;  // linkedOutside: where the file found for it really is
};

// Where the sheet `name` (as game.json spells it, "\" or "/" between folders) lies. `file` is the
// file the host found for it, as a path the tool opens (empty: none found); `gameDir` the game
// folder. Only a name within BattleCharSet has its file looked at.
SheetWhere sheetWhere(std::string_view name, const std::filesystem::path& file,
                      const std::filesystem::path& gameDir);

}  // namespace vestaro::tool
