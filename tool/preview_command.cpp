#include "preview_command.h"

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "command_line.h"
#include "compose/layer_plan.h"
#include "event_list.h"
#include "game_folder.h"
#include "game_names.h"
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

// Keeps the exported host table and the tool's own binding for as long as the host lives.
class PublishedHost {
public:
    // Publishes the table first, then binds the tool to it. The destructor undoes both in reverse
    // order.
    explicit PublishedHost(const standin::StandinHost& host) {
        standin::publishHostTable(host.table());
        bindHost(&host.table());
    }
    ~PublishedHost() {
        bindHost(nullptr);
        standin::withdrawHostTable();
    }
    // Copying is deleted, so the unbind and the withdraw run exactly once.
    PublishedHost(const PublishedHost&) = delete;
    PublishedHost& operator=(const PublishedHost&) = delete;
};

std::string layerText(const standin::GameData& game, const PlannedLayer& layer) {
    std::string text = battlerSetText(game, layer.battlerSet);
    // A layer without a rule is the hero's own battler set.
    if (layer.rule == nullptr) return text + " [own set]";
    const auto slot = static_cast<std::size_t>(layer.rule->slot);
    // A slot value past the keyword table prints "?" rather than indexing out of range. A rule
    // layer reads like "<set> [layer 3, <keyword>]".
    const std::string_view keyword = slot < slotKeywords.size() ? slotKeywords[slot] : "?";
    return text + " [layer " + std::to_string(layer.rule->layer) + ", " + std::string(keyword) + "]";
}

void runEvents(const standin::PluginModule& module, const std::vector<Event>& events) {
    for (const Event& event : events) {
        // Frame events pass their scene code. Every other event passes its command text as both
        // arguments.
        if (event.kind == Event::Kind::frame)
            module.frame(event.sceneCode);
        else
            module.comment(event.command.c_str(), event.command.c_str());
    }
}

fs::path modulePath(const PreviewOptions& options) {
    // --module wins and is made absolute against the caller's directory, because this runs before
    // the game folder is entered.
    if (!options.module.empty()) return fs::absolute(options.module);
    const std::vector<fs::path> candidates = moduleCandidates();
    fs::path found = firstExisting(candidates);
    // Candidates are tried in order. With none existing, or when the executable's folder is
    // unknown, the run stops with the list it searched.
    if (found.empty())
        throw ToolError("no vestaro module found (looked at " + listed(candidates) +
                        "); build the vestaro_module target or pass --module PATH");
    return found;
}

std::string pictureName(std::int32_t position) {
    return "party-" + std::to_string(position) + ".png";
}

// A picture that an earlier run wrote for a position that is empty now would show a party member
// who is not there.
void removeEarlierPicture(const fs::path& outDir, const fs::path& shownOutDir,
                          std::int32_t position) {
    // Only a regular file is removed. A missing file, or one that cannot be looked at, makes
    // is_regular_file false, and nothing happens.
    const fs::path picture = outDir / pictureName(position);
    std::error_code error;
    if (!fs::is_regular_file(picture, error)) return;
    fs::remove(picture, error);
    // A picture that cannot be removed stops the run, since it would show a party member who is
    // gone.
    if (error)
        throw ToolError(shownPath(picture) + ": cannot remove this picture of an earlier run (" +
                        error.message() + "), and party position " + std::to_string(position) +
                        " is empty now; remove it by hand or pass another folder with --out");
    // The message uses the folder as the user spelled it.
    std::cout << "party position " << position << ": empty; removed "
              << shownPath(shownOutDir / pictureName(position)) << " of an earlier run\n";
}

void preview(const PreviewOptions& options, const std::vector<Event>& events) {
    // Paths the caller gave are relative to the caller's directory, not the game folder.
    const fs::path gameDir = resolveGameFolder(options.gameDir, "preview");
    std::cout << readingLine(gameDir, std::string(ruleFilePath)) << "\n" << std::flush;
    const fs::path moduleFile = modulePath(options);
    // Made absolute before the game folder is entered, so a relative --out stays relative to the
    // caller's directory.
    const fs::path outDir = fs::absolute(options.outDir);

    const WorkingDirectory inGameFolder(gameDir);
    const standin::GameData game = standin::loadGameData(gameDir / standin::gameFileName);
    standin::StandinHost host(game);
    const PublishedHost published(host);  // before the module is loaded: it binds at load

    {
        const standin::PluginModule module(moduleFile);
        module.initFinished();
        runEvents(module, events);
    }
    // The tool's own reading of the rule file, with the same loader and counts, says which layers
    // each hero gets. Read once the module is unloaded, so that the module's store and this one
    // never take memory at the same time.
    RuleStore store;
    // The counts come from the host, so the tool validates rules against the same table sizes the
    // module saw.
    loadRulesFromFile(nativePath(ruleFilePath), TableCounts{host.battlerSetCount(), host.itemCount()},
                      store);

    bool anyone = false;
    // Every position up to maxPartySize is visited, so empty positions also get any earlier
    // picture removed.
    for (std::int32_t position = 0; position < static_cast<std::int32_t>(standin::maxPartySize);
         ++position) {
        const HeroRecord* hero = host.partyMember(position);
        if (hero == nullptr) {
            removeEarlierPicture(outDir, options.outDir, position);
            continue;
        }
        anyone = true;
        // A hero id missing from the game's hero list prints an empty name instead of failing.
        const standin::HeroEntry* heroEntry = game.findHero(hero->heroId);
        const Outfit outfit = outfitOf(*hero);

        std::ostringstream report;
        report << "party position " << position << ": hero " << hero->heroId
               << quotedName(heroEntry != nullptr ? heroEntry->name : "") << "\n"
               << "  battler set: " << battlerSetText(game, outfit.battlerSet) << "\n"
               << "  layers, bottom to top:\n";
        for (const PlannedLayer& layer : planLayers(outfit, store))
            report << "    " << layerText(game, layer) << "\n";

        std::error_code error;
        // The folder is created only once a party member exists, so an empty party creates
        // nothing. Repeating it for each member is harmless.
        fs::create_directories(outDir, error);
        if (error)
            throw ToolError(shownPath(outDir) + ": cannot create the output folder (" +
                            error.message() + "); pass another folder with --out");
        const std::string fileName = pictureName(position);
        std::string problem;
        // writePalettePng reports failure through problem, which becomes the start of the error.
        if (!standin::writePalettePng(outDir / fileName, poseGrid(*hero, options.scale), problem))
            throw ToolError(problem + "; check the output folder or pass another with --out");
        report << "  written: " << shownPath(fs::path(options.outDir) / fileName) << "\n";
        // A member's report is printed only after its picture is written, so a failed write prints
        // nothing about that member.
        std::cout << report.str() << std::flush;
    }
    if (!anyone) std::cout << "the party is empty: no picture written\n";
}

}  // namespace

int runPreview(const PreviewOptions& options) {
    // An empty --out is rejected before any work is done.
    if (options.outDir.empty()) {
        sayError("--out: the folder name is empty; name a folder, or leave the option out for "
                 "vestaro-preview");
        return exitUsage;
    }
    std::vector<Event> events;
    try {
        events = parseEventList(options.events);
    } catch (const EventListError& error) {
        sayError(std::string("--events: ") + error.what());
        return exitUsage;
    }
    // Any std::exception from preview, not only ToolError, ends with the usage status and its
    // message.
    try {
        preview(options, events);
        return exitSuccess;
    } catch (const std::exception& error) {
        // A game folder, module or output folder that cannot be used: the preview is not done.
        sayError(error.what());
        return exitUsage;
    }
}

Command registerPreviewCommand(CLI::App& app) {
    // The options are shared with the callback below, so they outlive this function and hold the
    // parsed values when the command runs.
    auto options = std::make_shared<PreviewOptions>();
    CLI::App* command = app.add_subcommand(
        "preview", "Load the plug-in over a game folder as the host would, run events, and write "
                   "each party member's pose images as party-<p>.png");
    addGameDirOption(*command, options->gameDir);
    command->add_option("--out", options->outDir, "Folder for the pictures")
        ->capture_default_str();
    command->add_option("--events", options->events,
                        "Comma-separated events after onInitFinished: frame:<scene code>, "
                        "comment:<command>")
        ->capture_default_str();
    // Values outside minScale to maxScale are rejected while parsing.
    command->add_option("--scale", options->scale, "Enlarge the pictures N times (1 to 8)")
        ->check(wholeNumberFrom(minScale, maxScale))
        ->capture_default_str();
    command->add_option("--module", options->module,
                        std::string("The plug-in module; default: ") + moduleFileName +
                            " beside the tool");
    return Command{command, [options] { return runPreview(*options); }};
}

}  // namespace vestaro::tool
