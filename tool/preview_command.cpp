#include "preview_command.h"

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "compose/layer_plan.h"
#include "event_list.h"
#include "game_data.h"
#include "host/host_interface.h"
#include "host/host_path.h"
#include "host_table_export.h"
#include "plugin_module.h"
#include "png_writer.h"
#include "pose_grid.h"
#include "rules/equip_slot.h"
#include "rules/rule_loader.h"
#include "standin_host.h"
#include "tool_paths.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// A failure of the run, already worded for the user.
class PreviewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string listed(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& path : paths) text += (text.empty() ? "" : ", ") + path.string();
    return text.empty() ? "nowhere: the tool's own location is unknown" : text;
}

// Enters a folder for the length of the run, as a game runs in its own folder.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) {
        std::error_code error;
        fs::current_path(folder, error);
        if (error)
            throw PreviewError(folder.string() + ": cannot enter the game folder (" +
                               error.message() + "); pass an existing game folder as GAME_DIR");
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path previous_;
};

// Keeps the exported host table and the tool's own binding for as long as the host lives.
class PublishedHost {
public:
    explicit PublishedHost(const standin::StandinHost& host) {
        standin::publishHostTable(host.table());
        bindHost(&host.table());
    }
    ~PublishedHost() {
        bindHost(nullptr);
        standin::withdrawHostTable();
    }
    PublishedHost(const PublishedHost&) = delete;
    PublishedHost& operator=(const PublishedHost&) = delete;
};

std::string quoted(const std::string& name) { return name.empty() ? "" : " \"" + name + "\""; }

std::string battlerSetText(const standin::GameData& game, std::int32_t id) {
    const standin::BattlerSetEntry* set = game.findBattlerSet(id);
    if (set == nullptr) return std::to_string(id) + " (not in battlerSets)";
    return std::to_string(id) + quoted(set->name);
}

std::string layerText(const standin::GameData& game, const PlannedLayer& layer) {
    std::string text = battlerSetText(game, layer.battlerSet);
    if (layer.rule == nullptr) return text + " [own set]";
    const auto slot = static_cast<std::size_t>(layer.rule->slot);
    const std::string_view keyword = slot < slotKeywords.size() ? slotKeywords[slot] : "?";
    return text + " [layer " + std::to_string(layer.rule->layer) + ", " + std::string(keyword) + "]";
}

void runEvents(const standin::PluginModule& module, const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (event.kind == Event::Kind::frame)
            module.frame(event.sceneCode);
        else
            module.comment(event.command.c_str(), event.command.c_str());
    }
}

fs::path modulePath(const PreviewOptions& options) {
    if (!options.module.empty()) return fs::absolute(options.module);
    const std::vector<fs::path> candidates = moduleCandidates();
    fs::path found = firstExisting(candidates);
    if (found.empty())
        throw PreviewError("no vestaro module found (looked at " + listed(candidates) +
                           "); build the vestaro_module target or pass --module PATH");
    return found;
}

fs::path gameFolder(const PreviewOptions& options) {
    if (!options.gameDir.empty()) return fs::absolute(options.gameDir);
    const std::vector<fs::path> candidates = demoGameCandidates();
    fs::path found = firstExisting(candidates);
    if (found.empty())
        throw PreviewError("the bundled demo game is missing (looked at " + listed(candidates) +
                           "); pass a game folder as GAME_DIR");
    return found;
}

void preview(const PreviewOptions& options, const std::vector<Event>& events) {
    // Paths the caller gave are relative to the caller's directory, not the game folder.
    const fs::path gameDir = gameFolder(options);
    const fs::path moduleFile = modulePath(options);
    const fs::path outDir = fs::absolute(options.outDir);

    const WorkingDirectory inGameFolder(gameDir);
    const standin::GameData game = standin::loadGameData(gameDir / standin::gameFileName);
    standin::StandinHost host(game);
    const PublishedHost published(host);  // before the module is loaded: it binds at load

    RuleStore store;
    {
        const standin::PluginModule module(moduleFile);
        module.initFinished();
        runEvents(module, events);
        // The tool's own reading of the rule file, with the same loader and counts, says which
        // layers each hero gets.
        loadRulesFromFile(nativePath(ruleFilePath), TableCounts{host.battlerSetCount(), host.itemCount()},
                          store);
    }

    bool anyone = false;
    for (std::int32_t position = 0; position < static_cast<std::int32_t>(standin::maxPartySize);
         ++position) {
        const HeroRecord* hero = host.partyMember(position);
        if (hero == nullptr) continue;
        anyone = true;
        const standin::HeroEntry* heroEntry = game.findHero(hero->heroId);
        const Outfit outfit = outfitOf(*hero);

        std::ostringstream report;
        report << "party position " << position << ": hero " << hero->heroId
               << quoted(heroEntry != nullptr ? heroEntry->name : "") << "\n"
               << "  battler set: " << battlerSetText(game, outfit.battlerSet) << "\n"
               << "  layers, bottom to top:\n";
        for (const PlannedLayer& layer : planLayers(outfit, store))
            report << "    " << layerText(game, layer) << "\n";

        std::error_code error;
        fs::create_directories(outDir, error);
        if (error)
            throw PreviewError(outDir.string() + ": cannot create the output folder (" +
                               error.message() + "); pass another folder with --out");
        const std::string fileName = "party-" + std::to_string(position) + ".png";
        std::string problem;
        if (!standin::writePalettePng(outDir / fileName, poseGrid(*hero, options.scale), problem))
            throw PreviewError(problem + "; check the output folder or pass another with --out");
        report << "  written: " << (fs::path(options.outDir) / fileName).string() << "\n";
        std::cout << report.str() << std::flush;
    }
    if (!anyone) std::cout << "the party is empty: no picture written\n";
}

}  // namespace

int runPreview(const PreviewOptions& options) {
    if (options.outDir.empty()) {
        std::cerr << "vestaro preview: --out: the folder name is empty; name a folder, or leave "
                     "the option out for vestaro-preview\n";
        return exitUsage;
    }
    std::vector<Event> events;
    try {
        events = parseEventList(options.events);
    } catch (const EventListError& error) {
        std::cerr << "vestaro preview: --events: " << error.what() << "\n";
        return exitUsage;
    }
    try {
        preview(options, events);
        return exitSuccess;
    } catch (const std::exception& error) {
        std::cerr << "vestaro preview: " << error.what() << "\n";
        return exitFailure;
    }
}

Command registerPreviewCommand(CLI::App& app) {
    auto options = std::make_shared<PreviewOptions>();
    CLI::App* command = app.add_subcommand(
        "preview", "Load the plug-in over a game folder as the host would, run events, and write "
                   "each party member's pose images as party-<p>.png");
    command->add_option("GAME_DIR", options->gameDir,
                        "The game folder (game.json, OndrelPlugins, BattleCharSet); default: the "
                        "bundled demo game");
    command->add_option("--out", options->outDir, "Folder for the pictures")
        ->capture_default_str();
    command->add_option("--events", options->events,
                        "Comma-separated events after onInitFinished: frame:<scene code>, "
                        "comment:<command>")
        ->capture_default_str();
    command->add_option("--scale", options->scale, "Enlarge the pictures N times (1 to 8)")
        ->check(CLI::Range(minScale, maxScale))
        ->capture_default_str();
    command->add_option("--module", options->module,
                        "The plug-in module; default: vestaro.so beside the tool, then "
                        "../lib/vestaro/vestaro.so");
    return Command{command, [options] { return runPreview(*options); }};
}

}  // namespace vestaro::tool
