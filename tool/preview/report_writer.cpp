#include "preview/report_writer.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "core/game_analysis.h"
#include "core/game_names.h"
#include "core/rule_file_look.h"
#include "core/shell_words.h"
#include "core/tool_as_typed.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "dressing_room_script.h"
#include "host/host_path.h"
#include "png_writer.h"
#include "preview/dressing_room_facts.h"
#include "preview/dressing_room_html.h"
#include "preview/hero_file_name.h"
#include "preview/html_report.h"
#include "preview/layer_limit.h"
#include "preview/page_parts.h"
#include "preview/party_painter.h"
#include "preview/report_facts.h"
#include "preview/report_folder.h"
#include "preview/wardrobe_facts.h"
#include "preview/wardrobe_html.h"
#include "preview/wardrobe_painting.h"
#include "printable_text.h"
#include "rules/rule_loader.h"
#include "utf8_path.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// Where the module reads its rule file at onInitFinished, inside the new report folder until the
// swap: one folder without a rule file, and one with the rule file of --rules.
constexpr std::string_view stagesFolder = ".rules";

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

// `shownReport` names the report folder the file or folder is written in.
void makeFolder(const fs::path& folder, const std::string& shownReport) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw ToolError(shownReport + ": cannot create " + folder.filename().string() + " (" +
                        error.message() + "); pass another folder with --out");
}

void writeFile(const fs::path& file, std::string_view bytes, const std::string& shownReport) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw ToolError(shownReport + ": cannot write " + file.filename().string() +
                        "; check the output folder or pass another with --out");
}

std::string ruleFileName(const ReportRequest& request) {
    return request.rulesFile.path.empty() ? std::string(ruleFilePath) : request.rulesFile.shown;
}

// The game as game.json and the what-if options give it, analysed; the rule file of --rules is
// read here, at every report of --watch: it may have changed into anything since.
std::unique_ptr<GameAnalysis> analyseGame(const ReportRequest& request,
                                          std::shared_ptr<standin::PictureStore> pictures) {
    AnalysisRequest analysis{request.gameDir.path, ruleFileName(request)};
    analysis.pictures = std::move(pictures);
    if (!request.rulesFile.path.empty())
        analysis.givenRules = readGivenRuleFile(request.rulesFile.path, request.rulesFile.shown);
    analysis.equip = request.whatIf.equip;
    analysis.battlerSets = request.whatIf.battlerSets;
    try {
        return analyseGameFolder(std::move(analysis));
    } catch (const WhatIfError& error) {
        throw RequestError(error.what());
    }
}

// A rule file the tool does not read is refused before the module reads it, and one the plug-in
// reads no rules from is told; so is a rule file that would give a hero more layers than the tool
// lets the plug-in paint.
void refuseWhatCannotBePainted(const GameAnalysis& analysis) {
    if (const std::optional<RuleFileTrouble>& trouble = analysis.rules.trouble) {
        const Finding told = *unreadRuleFileFinding(analysis.rules, analysis.ruleFile);
        if (trouble->tooLarge) throw ToolError(told.file + ": " + told.message + "; " + told.hint);
        sayWarning(told.file + ": " + told.message);
        return;
    }
    if (const std::optional<std::string> tooMany = tooManyLayers(analysis.party))
        throw ToolError(analysis.ruleFile + ": " + *tooMany);
}

std::string shownGameFolder(const ReportRequest& request) {
    return request.gameDir.shown.empty() ? request.gameDir.path.string() : request.gameDir.shown;
}

Report reportOf(const GameAnalysis& analysis, const ReportRequest& request) {
    Report report = gatherReport(analysis);
    report.gameFolder = shownGameFolder(request);
    report.wardrobePage = wardrobePageName;
    report.dressingRoomPage = dressingRoomPageName;
    report.watching = request.watching;
    if (!request.rulesFile.path.empty())
        report.changes.push_back("rule file " + request.rulesFile.shown + " instead of the game's " +
                                 std::string(ruleFilePath));
    for (const AppliedChange& change : analysis.changes) report.changes.push_back(change.text);
    return report;
}

// Where the module reads its rules at each painting.
struct RuleStages {
    fs::path everyLayer;  // the game folder, or a folder holding the rule file of --rules
    fs::path ownOnly;     // a folder without a rule file
};

// The rule file of --rules is written from the bytes the analysis read, so that the module reads
// exactly what the analysis did.
RuleStages stageRules(const ShownPath& staging, const ReportRequest& request, std::string_view rules) {
    const fs::path stages = staging.path / stagesFolder;
    RuleStages where{request.gameDir.path, stages / "none"};
    makeFolder(where.ownOnly, staging.shown);
    if (!request.rulesFile.path.empty()) {
        where.everyLayer = stages / "what-if";
        const fs::path copy = where.everyLayer / nativePath(ruleFilePath);
        makeFolder(copy.parent_path(), staging.shown);
        writeFile(copy, rules, staging.shown);
    }
    return where;
}

// Names each member's pictures and writes them into the staging folder.
void writePictures(const fs::path& staging, Report& report, const PartyPictures& everyLayer,
                   const PartyPictures& ownOnly, std::int32_t scale) {
    for (ReportMember& member : report.members) {
        const auto p = static_cast<std::size_t>(member.position);
        member.pictureFile = heroFileStem(member.position, member.name, member.heroId) + ".png";
        member.everyLayerPicture = std::string(picturesFolder) + "/" + std::to_string(p) + "-every-layer.png";
        member.ownPicture = std::string(picturesFolder) + "/" + std::to_string(p) + "-own.png";
        if (everyLayer[p]) {
            writePicture(staging / common::utf8Path(member.pictureFile), scaled(*everyLayer[p], scale));
            writePicture(staging / common::utf8Path(member.everyLayerPicture), *everyLayer[p]);
        }
        if (ownOnly[p]) writePicture(staging / common::utf8Path(member.ownPicture), *ownOnly[p]);
    }
}

std::string layerLine(const ReportLayer& layer) {
    if (layer.ruleText.empty()) return layer.battlerSet + " [own set]";
    return layer.battlerSet + " [" + layer.ruleText +
           (layer.ruleLine ? ", line " + std::to_string(*layer.ruleLine) : "") + "]";
}

// The console listing: names, folders and rule text shown printable, one line each.
std::string listingOf(const Report& report, const std::string& shownOutDir) {
    std::ostringstream listing;
    const auto line = [&](std::string_view text) { listing << common::printable(text) << "\n"; };
    for (const std::string& change : report.changes) line("what-if: " + change);
    // Joined as text: a hero's name need not fit the code page a Windows path converts to.
    std::string shownOut = shownOutDir;
    if (shownOut.back() != '/' && shownOut.back() != static_cast<char>(fs::path::preferred_separator))
        shownOut += static_cast<char>(fs::path::preferred_separator);
    for (const ReportMember& member : report.members) {
        line("party position " + std::to_string(member.position) + ": hero " +
             std::to_string(member.heroId) + quotedName(member.name));
        line("  battler set: " + member.battlerSet);
        line("  layers, bottom to top:");
        for (const ReportLayer& layer : member.layers) line("    " + layerLine(layer));
        line("  picture: " + shownOut + member.pictureFile);
    }
    for (const std::int32_t position : report.emptyPositions)
        line("party position " + std::to_string(position) + ": empty");
    return listing.str();
}

// The wardrobe's console listing: each body and how many of its cells show something to look at.
std::string wardrobeListingOf(const WardrobePage& page) {
    std::ostringstream listing;
    for (const WardrobeBody& body : page.bodies) {
        std::size_t cells = 0;
        std::size_t marked = 0;
        for (const WardrobeSlot& slot : body.slots)
            for (const WardrobeCell& cell : slot.cells) ++cells, marked += cell.marked() ? 1 : 0;
        listing << common::printable("body: battler set " + body.title + ": " + std::to_string(cells) +
                                     (cells == 1 ? " rule" : " rules") + ", " + std::to_string(marked) +
                                     " to look at")
                << "\n";
    }
    if (page.cellsLeftOut > 0)
        listing << page.cellsLeftOut << " more cells not shown: the page holds " << wardrobeCellLimit << "\n";
    return listing.str();
}

void writePages(const ShownPath& folder, const ReportPages& pages) {
    if (pages.report) writeFile(folder.path / reportIndexName, reportHtml(*pages.report), folder.shown);
    writeFile(folder.path / wardrobePageName, wardrobeHtml(pages.wardrobe), folder.shown);
    writeFile(folder.path / dressingRoomPageName, dressingRoomHtml(pages.dressingRoom), folder.shown);
    writeFile(folder.path / dressingRoomScriptName, dressingRoomScript, folder.shown);
}

// The party painted by the module, its pictures written and named in the report.
void writePartyPictures(const ReportRequest& request, const ShownPath& staging, const std::string& rules,
                        const standin::GameData& game, const std::shared_ptr<standin::PictureStore>& pictures,
                        Report& report) {
    const RuleStages stages = stageRules(staging, request, rules);
    const PartyPictures everyLayer = paintParty(game, request.gameDir.path, stages.everyLayer,
                                                request.moduleFile, request.events, pictures);
    const PartyPictures ownOnly =
        paintParty(game, request.gameDir.path, stages.ownOnly, request.moduleFile, request.events, pictures);
    std::error_code ignored;
    fs::remove_all(staging.path / stagesFolder, ignored);
    makeFolder(staging.path / picturesFolder, staging.shown);
    writePictures(staging.path, report, everyLayer, ownOnly, request.scale);
}

}  // namespace

fs::path rulesPathOf(const ReportRequest& request) {
    return request.rulesFile.path.empty() ? request.gameDir.path / nativePath(ruleFilePath)
                                          : request.rulesFile.path;
}

void printReportPath(const WrittenReport& written, const ReportRequest& request, std::ostream& out) {
    out << (request.wardrobeOnly ? "open the wardrobe in a browser:\n" : "open the report in a browser:\n")
        << common::printable(shownPath(written.page)) << "\n";
    const FindingCounts& counts = written.counts;
    out << "findings: " << counts.errors << (counts.errors == 1 ? " error, " : " errors, ") << counts.warnings
        << (counts.warnings == 1 ? " warning" : " warnings");
    if (counts.errors + counts.warnings > 0) {
        std::vector<std::string> words{toolAsTyped(), "check"};
        if (!request.gameDir.shown.empty()) words.push_back(common::printable(request.gameDir.shown));
        if (!request.rulesFile.path.empty()) words.insert(words.end(), {"--rules", common::printable(request.rulesFile.shown)});
        // The same party as the preview's, so that check finds what the preview counted.
        for (const std::string& word : whatIfWords(request.whatIf)) words.push_back(word);
        out << "; " << shellCommand(words) << " tells each one";
    }
    out << "\n" << std::flush;
}

WrittenReport writeReport(const ReportRequest& request, std::ostream& out) {
    // Each sheet is decoded once in the run: the analysis, both paintings and the wardrobe share it.
    const auto pictures = std::make_shared<standin::PictureStore>();
    std::unique_ptr<GameAnalysis> analysis = analyseGame(request, pictures);
    refuseWhatCannotBePainted(*analysis);
    WrittenReport written;
    written.counts = analysis->findings.counts();
    written.pages.wardrobe = gatherWardrobe(*analysis);
    written.pages.wardrobe.gameFolder = shownGameFolder(request);
    written.pages.wardrobe.watching = request.watching;
    written.pages.wardrobe.dressingRoomPage = dressingRoomPageName;
    DressingRoomPage& room = written.pages.dressingRoom;
    room = gatherDressingRoom(*analysis, written.pages.wardrobe);
    room.gameFolder = written.pages.wardrobe.gameFolder;
    room.wardrobePage = wardrobePageName;
    room.watching = request.watching;
    if (!request.wardrobeOnly) {
        written.pages.report = reportOf(*analysis, request);
        written.pages.wardrobe.reportPage = reportIndexName;
        room.reportPage = reportIndexName;
    }

    ReportFolder folder(request.outDir);
    // The painting needs the game alone: the rest of the analysis goes before the module loads
    // rules of its own.
    const std::string rules = request.wardrobeOnly ? std::string() : std::move(analysis->rules.bytes);
    standin::GameData game = std::move(analysis->game);
    analysis.reset();
    if (written.pages.report)
        writePartyPictures(request, folder.staging(), rules, game, pictures, *written.pages.report);
    paintWardrobe(written.pages.wardrobe, std::move(game), request.gameDir.path, folder.staging(), pictures);
    pictureDressingRoom(room, written.pages.wardrobe);
    writePages(folder.staging(), written.pages);
    folder.swapIn();
    if (written.pages.report) out << listingOf(*written.pages.report, request.outDir.shown);
    else out << wardrobeListingOf(written.pages.wardrobe);
    out << std::flush;
    written.page = request.outDir.path / (request.wardrobeOnly ? wardrobePageName : reportIndexName);
    return written;
}

void rewritePages(const ReportRequest& request, ReportPages& pages, const std::string& failure, bool watching) {
    if (pages.report) {
        pages.report->failedRebuild = failure;
        pages.report->watching = watching;
    }
    pages.wardrobe.failedRebuild = failure;
    pages.wardrobe.watching = watching;
    pages.dressingRoom.failedRebuild = failure;
    pages.dressingRoom.watching = watching;
    ReportFolder folder(request.outDir);
    folder.carryOverEarlier();
    writePages(folder.staging(), pages);
    folder.swapIn();
}

}  // namespace vestaro::tool
