#include "preview/party_painter.h"

#include "core/game_folder.h"
#include "host/host_interface.h"
#include "host_table_export.h"
#include "plugin_module.h"
#include "preview/pose_grid.h"
#include "standin_host.h"

namespace vestaro::tool {
namespace {

// Keeps the exported host table and the tool's own binding for as long as the host lives.
class PublishedHost {
public:
    explicit PublishedHost(const standin::StandinHost& host) {
        standin::publishHostTable(host.table());
        bindHost(&host.table());
    }
    // Unbinds before withdrawing, the reverse of the constructor's order.
    ~PublishedHost() {
        bindHost(nullptr);
        standin::withdrawHostTable();
    }
    PublishedHost(const PublishedHost&) = delete;
    PublishedHost& operator=(const PublishedHost&) = delete;
};

// A frame event passes its scene code; any other event goes to the module's comment entry, with
// its command given as both arguments.
void runEvents(const standin::PluginModule& module, const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (event.kind == Event::Kind::frame)
            module.frame(event.sceneCode);
        else
            module.comment(event.command.c_str(), event.command.c_str());
    }
}

}  // namespace

PartyPictures paintParty(const standin::GameData& game, const std::filesystem::path& gameDir,
                         const std::filesystem::path& initFolder,
                         const std::filesystem::path& moduleFile, const std::vector<Event>& events,
                         std::shared_ptr<standin::PictureStore> sheets) {
    const WorkingDirectory inGameFolder(gameDir);
    standin::StandinHost host(game, std::move(sheets));
    const PublishedHost published(host);  // before the module is loaded: it binds at load
    {
        const standin::PluginModule module(moduleFile);
        {
            const WorkingDirectory atInit(initFolder);
            module.initFinished();
        }
        runEvents(module, events);
    }
    PartyPictures pictures;
    // Positions where the host reports no hero stay empty.
    for (std::size_t position = 0; position < pictures.size(); ++position)
        if (const HeroRecord* hero = host.partyMember(static_cast<std::int32_t>(position)))
            pictures[position] = poseGrid(*hero, 1);
    return pictures;
}

}  // namespace vestaro::tool
