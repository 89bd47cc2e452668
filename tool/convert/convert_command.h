// `vestaro convert PICTURE --like SHEET [--out FILE] [GAME_DIR]`: writes a picture of any colour type
// as an 8-bit palette PNG in the palette of one of the game's sheets (a body's), so that gear drawn
// in a true-colour editor paints in the body's colours. A colour the palette lacks stops it, unless
// --nearest takes the nearest entry; an existing file is replaced only with --overwrite, and whole.
#pragma once

#include <string>

#include "cli/command.h"

namespace vestaro::tool {

struct ConvertOptions {
    std::string picture;
    std::string like;      // a sheet name in BattleCharSet, or a picture file
    std::string out;       // empty: BattleCharSet/<the picture's name>.png
    std::string gameDir;   // empty: the current folder
    bool nearest = false;
    bool overwrite = false;
};

int runConvert(const ConvertOptions& options);

Command registerConvertCommand(CLI::App& app);

}  // namespace vestaro::tool
