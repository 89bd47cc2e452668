// Paints the party as a host does: the stand-in host over the game, the plug-in module loaded by
// path, onInitFinished, then the events. The module reads its rule file at onInitFinished from the
// host's current folder, so the host chooses which rule file it sees by where it stands then.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "preview/event_list.h"
#include "game_data.h"
#include "picture.h"
#include "picture_store.h"

namespace vestaro::tool {

// Each occupied party position's 64 pose images as an 8 x 8 grid (pose_grid.h), at scale 1.
using PartyPictures = std::array<std::optional<standin::Picture>, standin::maxPartySize>;

// `initFolder` is the folder the module reads "OndrelPlugins\Vestaro.csv" from; the host stands in
// `gameDir` for everything else (sheets, the events' passes) and takes its pictures from the run's
// store.
PartyPictures paintParty(const standin::GameData& game, const std::filesystem::path& gameDir,
                         const std::filesystem::path& initFolder,
                         const std::filesystem::path& moduleFile, const std::vector<Event>& events,
                         std::shared_ptr<standin::PictureStore> sheets);

}  // namespace vestaro::tool
