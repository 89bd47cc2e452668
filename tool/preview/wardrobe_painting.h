// Paints the wardrobe's pictures and names them in its page: each body and each rule's layer
// stamped alone by the plug-in's own stamp, in the palette the host gives the body's pose images,
// and each battler set written once per palette, however many cells show it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/shown_path.h"
#include "game_data.h"
#include "picture_store.h"
#include "preview/wardrobe_model.h"

namespace vestaro::tool {

// Writes the pictures into `folder` (the report folder being written) and names them, relative to
// it, in the page; adds to each cell what its pictures show that a game maker should look at. The
// sheets come from the run's picture store. Throws ToolError when a picture cannot be written.
void paintWardrobe(WardrobePage& page, standin::GameData game, const std::filesystem::path& gameDir,
                   const ShownPath& folder, std::shared_ptr<standin::PictureStore> pictures);

}  // namespace vestaro::tool
