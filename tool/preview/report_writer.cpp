#include "preview/report_writer.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/bound_host.h"
#include "core/check_analysis.h"
#include "core/check_report.h"
#include "game_data.h"
#include "core/game_folder.h"
#include "core/game_names.h"
#include "preview/hero_file_name.h"
#include "host/host_interface.h"
#include "host/host_path.h"
#include "preview/html_report.h"
#include "preview/layer_limit.h"
#include "core/rule_file_look.h"
#include "preview/party_painter.h"
#include "png_writer.h"
#include "printable_text.h"
#include "preview/report_facts.h"
#include "preview/report_folder.h"
#include "rules/rule_loader.h"
#include "standin_host.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view picturesFolder = "pictures";
// Where the module reads its rule file at onInitFinished, inside the new report folder until the
// swap: one folder without a rule file, and one with the rule file of --rules.
constexpr std::string_view stagesFolder = ".rules";

// A UTF-8 name as a path on every platform.
fs::path utf8Path(const std::string& name) { return fs::path(std::u8string(name.begin(), name.end())); }

standin::Picture scaled(const standin::Picture& picture, std::int32_t scale) {
    if (scale == 1) return picture;
    standin::Picture result = picture;
    result.width = picture.width * scale;
    result.height = picture.height * scale;
    result.indices.assign(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height), 0);
    for (std::int32_t y = 0; y < result.height; ++y)
        for (std::int32_t x = 0; x < result.width; ++x)
            result.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(result.width) +
                           static_cast<std::size_t>(x)] =
                picture.indices[static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(picture.width) +
                                static_cast<std::size_t>(x / scale)];
    return result;
}

void writePicture(const fs::path& file, const standin::Picture& picture) {
    std::string problem;
    if (!standin::writePalettePng(file, picture, problem))
        throw ToolError(problem + "; check the output folder or pass another with --out");
}

void makeFolder(const fs::path& folder, const std::string& shownOutDir) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw ToolError(shownOutDir + ": cannot create " + folder.filename().string() + " (" +
                        error.message() + "); pass another folder with --out");
}

// A rule file the tool does not read is refused before the module reads it, and one the plug-in
// reads no rules from is told; so is a rule file that would give a hero more layers than the tool
// lets the plug-in paint.
void checkRulesBeforePainting(const standin::GameData& game, const ReportRequest& request,
                              const fs::path& rulesPath, const std::string& ruleFileName) {
    const std::optional<RuleFileTrouble> trouble = ruleFileTrouble(rulesPath);
    if (trouble && trouble->tooLarge)
        throw ToolError(ruleFileName + ": " + gameRuleFileMessage(*trouble) + "; " +
                        gameRuleFileHint(*trouble));
    if (trouble) {
        sayWarning(ruleFileName + ": " + gameRuleFileMessage(*trouble));
        return;
    }
    const WorkingDirectory inGameFolder(request.gameDir);
    standin::StandinHost host(game);
    const BoundHost bound(host);
    RuleStore store;
    loadRulesFromFile(rulesPath, TableCounts{host.battlerSetCount(), host.itemCount()}, store);
    if (const std::optional<std::string> tooMany = tooManyLayers(host, store))
        throw ToolError(ruleFileName + ": " + *tooMany);
}

std::string layerLine(const ReportLayer& layer) {
    if (layer.ruleText.empty()) return layer.battlerSet + " [own set]";
    return layer.battlerSet + " [" + layer.ruleText +
           (layer.ruleLine ? ", line " + std::to_string(*layer.ruleLine) : "") + "]";
}

}  // namespace

fs::path rulesPathOf(const ReportRequest& request) {
    return request.rulesFile.empty() ? request.gameDir / nativePath(ruleFilePath) : request.rulesFile;
}

void printReportPath(const fs::path& index, std::ostream& out) {
    out << "open the report in a browser:\n" << common::printable(shownPath(index)) << "\n" << std::flush;
}

fs::path writeReport(const ReportRequest& request, std::ostream& out) {
    // Read again at every report of --watch: the file may have changed into anything since.
    if (!request.rulesFile.empty()) checkGivenRuleFile(request.rulesFile, request.shownRulesFile);
    const fs::path rulesPath = rulesPathOf(request);
    const std::string ruleFileName =
        request.rulesFile.empty() ? std::string(ruleFilePath) : request.shownRulesFile;

    standin::GameData game = [&] {
        const WorkingDirectory inGameFolder(request.gameDir);
        return standin::loadGameData(request.gameDir / standin::gameFileName);
    }();
    const auto before = game.party;
    std::vector<AppliedChange> changes;
    try {
        changes = applyWhatIf(game, request.equip, request.battlerSets);
    } catch (const WhatIfError& error) {
        throw RequestError(error.what());
    }

    checkRulesBeforePainting(game, request, rulesPath, ruleFileName);

    ReportFolder folder(request.outDir, request.shownOutDir);
    const fs::path stages = folder.staging() / stagesFolder;
    const fs::path noRules = stages / "none";
    const fs::path whatIfRules = stages / "what-if";
    makeFolder(noRules, request.shownOutDir);
    if (!request.rulesFile.empty()) {
        const fs::path copy = whatIfRules / nativePath(ruleFilePath);
        makeFolder(copy.parent_path(), request.shownOutDir);
        std::error_code error;
        fs::copy_file(request.rulesFile, copy, error);
        if (error)
            throw ToolError("--rules: " + request.shownRulesFile + ": cannot be read (" +
                            error.message() + ")");
    }

    const PartyPictures everyLayer =
        paintParty(game, request.gameDir, request.rulesFile.empty() ? request.gameDir : whatIfRules,
                   request.moduleFile, request.events);
    const PartyPictures ownOnly = paintParty(game, request.gameDir, noRules, request.moduleFile,
                                             request.events);

    CheckReport check;
    {
        const WorkingDirectory inGameFolder(request.gameDir);
        standin::StandinHost host(game);
        const BoundHost bound(host);
        analyseGame(game, host, rulesPath, ruleFileName, check);
    }
    Report report = gatherReport(check, game, before, rulesPath);
    report.gameFolder = request.shownGameDir.empty() ? request.gameDir.string() : request.shownGameDir;
    if (!request.rulesFile.empty())
        report.changes.push_back("rule file " + request.shownRulesFile + " instead of the game's " +
                                 std::string(ruleFilePath));
    for (const AppliedChange& change : changes) report.changes.push_back(change.text);

    std::error_code ignored;
    fs::remove_all(stages, ignored);
    makeFolder(folder.staging() / picturesFolder, request.shownOutDir);
    // The console listing: names, folders and rule text shown printable, one line each.
    std::ostringstream listing;
    const auto line = [&](std::string_view text) { listing << common::printable(text) << "\n"; };
    for (const std::string& change : report.changes) line("what-if: " + change);
    for (ReportMember& member : report.members) {
        const auto p = static_cast<std::size_t>(member.position);
        const std::string stem = heroFileStem(member.position, member.name, member.heroId);
        member.pictureFile = stem + ".png";
        member.everyLayerPicture = std::string(picturesFolder) + "/" + std::to_string(p) + "-every-layer.png";
        member.ownPicture = std::string(picturesFolder) + "/" + std::to_string(p) + "-own.png";
        if (everyLayer[p]) {
            writePicture(folder.staging() / utf8Path(member.pictureFile), scaled(*everyLayer[p], request.scale));
            writePicture(folder.staging() / member.everyLayerPicture, *everyLayer[p]);
        }
        if (ownOnly[p]) writePicture(folder.staging() / member.ownPicture, *ownOnly[p]);

        line("party position " + std::to_string(member.position) + ": hero " +
             heroText(game, member.heroId));
        line("  battler set: " + member.battlerSet);
        line("  layers, bottom to top:");
        for (const ReportLayer& layer : member.layers) line("    " + layerLine(layer));
        // Joined as text: a hero's name need not fit the code page a Windows path converts to.
        std::string shownOut = request.shownOutDir;
        if (shownOut.back() != '/' && shownOut.back() != static_cast<char>(fs::path::preferred_separator))
            shownOut += static_cast<char>(fs::path::preferred_separator);
        line("  picture: " + shownOut + member.pictureFile);
    }
    for (const std::int32_t position : report.emptyPositions)
        line("party position " + std::to_string(position) + ": empty");

    {
        std::ofstream index(folder.staging() / reportIndexName, std::ios::binary);
        index << reportHtml(report);
        index.close();
        if (!index)
            throw ToolError(request.shownOutDir + ": cannot write " + std::string(reportIndexName) +
                            "; check the output folder or pass another with --out");
    }
    folder.swapIn();
    out << listing.str() << std::flush;
    return request.outDir / reportIndexName;
}

}  // namespace vestaro::tool
