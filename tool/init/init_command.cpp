#include "init/init_command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "compose/pose_stamp.h"
#include "core/game_folder.h"
#include "init/body_choice.h"
#include "core/new_file.h"
#include "core/sheet_folder.h"
#include "core/shown_path.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "game_data.h"
#include "host/host_path.h"
#include "picture_loader.h"
#include "printable_text.h"
#include "rules/equip_slot.h"
#include "rules/rule_loader.h"
#include "utf8_path.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

struct Sheet {
    std::string name;        // the file name without folder or extension
    std::string file;        // the file name
    std::int32_t rows = 1;   // pose strips it holds, at least 1
    std::optional<std::int32_t> coveredRows;  // what its figures cover; none when it shows nothing
    BodyVerdict verdict;     // body or gear, and why
};

// Any of the extensions the plug-in tries; a name found under several is one sheet.
bool isSheetFile(const fs::path& file) {
    const std::string extension = file.extension().string();
    return std::find(sheetExtensions.begin(), sheetExtensions.end(), extension) != sheetExtensions.end();
}

// ".png, .bmp or .xyz"
std::string extensionList() {
    std::string text;
    for (std::size_t i = 0; i < sheetExtensions.size(); ++i)
        text += (i == 0 ? "" : i + 1 == sheetExtensions.size() ? " or " : ", ") + std::string(sheetExtensions[i]);
    return text;
}

std::vector<Sheet> sheetsIn(const fs::path& folder) {
    std::map<std::string, fs::path> byName;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || !isSheetFile(it->path())) continue;
        // game.json is UTF-8 text: a name with bytes that are not (an old code page's letters,
        // control characters) cannot be written into it as the file system spells it.
        const std::string name = it->path().stem().string();
        if (common::printable(name) != name) {
            sayWarning(std::string(sheetFolderName) + "/" + it->path().filename().string() +
                       ": left out: its name holds bytes that are not plain UTF-8 text; rename "
                       "the file with letters, digits and spaces, then run vestaro init again in "
                       "a folder without game.json");
            continue;
        }
        byName.emplace(name, it->path());
    }
    std::vector<Sheet> sheets;
    for (const auto& [name, file] : byName) {
        Sheet sheet{name, common::utf8Text(file.filename()), 1, std::nullopt, {}};
        std::string problem;
        if (const auto picture = standin::decodePictureFile(file, problem)) {
            sheet.rows = std::max(1, picture->height / poseRowHeight);
            sheet.coveredRows = coveredRows(*picture);
        }
        sheets.push_back(sheet);
    }
    return sheets;
}

// Pose p shows row p of the sheet when the sheet has it, else row 0: a start the game maker
// corrects to the host's own pose order.
nlohmann::ordered_json starterPoses(const Sheet& sheet) {
    nlohmann::ordered_json poses = nlohmann::ordered_json::array();
    for (std::int32_t pose = 0; pose < posesPerBattlerSet; ++pose)
        poses.push_back(pose < sheet.rows ? pose : 0);
    return poses;
}

// Tells each sheet body or gear; throws ToolError for a name in `named` that is no sheet.
void tellSheets(std::vector<Sheet>& sheets, const std::vector<std::string>& named) {
    std::vector<SheetToTell> toTell;
    for (const Sheet& sheet : sheets) toTell.push_back({sheet.name, sheet.coveredRows});
    for (const std::string& name : named)
        if (std::none_of(sheets.begin(), sheets.end(), [&](const Sheet& sheet) { return sheet.name == name; })) {
            std::string known;
            for (const Sheet& sheet : sheets) known += (known.empty() ? "" : ", ") + sheet.name;
            throw ToolError("--bodies: \"" + name + "\" is no sheet in " + std::string(sheetFolderName) +
                            "; name sheets without their extension, separated by commas: " + known);
        }
    const std::vector<BodyVerdict> verdicts = tellBodies(toTell, named);
    for (std::size_t i = 0; i < sheets.size(); ++i) sheets[i].verdict = verdicts[i];
}

// The battler sets (indices into `sheets`) the starter heroes wear as their bodies: the sheets told
// bodies, at most a party's worth, in name order.
std::vector<std::size_t> chooseBodies(const std::vector<Sheet>& sheets) {
    std::vector<std::size_t> bodies;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].verdict.body) bodies.push_back(i);
    if (bodies.size() > standin::maxPartySize) bodies.resize(standin::maxPartySize);
    return bodies;
}

// The example row's items: quoted, as a list must be.
constexpr std::int32_t exampleItems[] = {12, 13};
constexpr std::int32_t starterItemCount = exampleItems[1];

// game.json in the documented layout, one battler set or hero per line, so that it reads and
// edits well by hand. Hero n wears battler set bodies[n] and nothing else.
std::string starterGameJson(const std::vector<Sheet>& sheets, const std::vector<std::size_t>& bodies) {
    std::ostringstream out;
    out << "{\n  \"version\": " << standin::gameFileVersion << ",\n"
        << "  \"itemCount\": " << starterItemCount << ",\n"
        << "  \"battlerSetCount\": " << sheets.size() << ",\n  \"battlerSets\": [";
    for (std::size_t i = 0; i < sheets.size(); ++i)
        out << (i == 0 ? "\n" : ",\n") << "    "
            << nlohmann::ordered_json{{"id", i + 1}, {"name", sheets[i].name}, {"sheet", sheets[i].name},
                              {"poses", starterPoses(sheets[i])}}
                   .dump();
    out << (sheets.empty() ? "],\n" : "\n  ],\n") << "  \"heroes\": [";
    for (std::size_t i = 0; i < bodies.size(); ++i)
        out << (i == 0 ? "\n" : ",\n") << "    "
            << nlohmann::ordered_json{{"id", i + 1}, {"name", "Hero " + std::to_string(i + 1)},
                              {"battlerSet", bodies[i] + 1}}
                   .dump();
    out << (bodies.empty() ? "],\n" : "\n  ],\n") << "  \"party\": [";
    nlohmann::ordered_json nothingWorn = nlohmann::ordered_json::object();
    for (const EquipSlotRow<HeroRecord>& slot : equipSlots<>) nothingWorn[std::string(slot.name)] = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        out << (i == 0 ? "\n" : ",\n") << "    "
            << nlohmann::ordered_json{{"hero", i + 1}, {"equipment", nothingWorn}}.dump();
    out << (bodies.empty() ? "]\n" : "\n  ]\n") << "}\n";
    return out.str();
}

std::string idList(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (const std::int32_t id : ids) text += (text.empty() ? "" : ";") + std::to_string(id);
    return ids.size() > 1 ? "\"" + text + "\"" : text;
}

// The rule file has no comment syntax. Its header line is always skipped, so it carries the
// column names; the example row is one the plug-in drops because its slot is no keyword, so it
// paints nothing until the game maker writes a real slot into it (check says so meanwhile). It
// paints the first gear sheet over the heroes' bodies, and is left out where there is no gear or no
// body, since it would paint a body over bodies. The note lists the keywords without commas, which
// would split it into fields.
const std::string ruleHeader = "name,items,slot,note,battler set,layer,note,hero battler sets\n";

std::optional<std::size_t> firstGear(const std::vector<Sheet>& sheets) {
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (!sheets[i].verdict.body) return i;
    return std::nullopt;
}

std::string starterRuleFile(const std::vector<Sheet>& sheets, const std::vector<std::size_t>& bodies) {
    const std::optional<std::size_t> gear = firstGear(sheets);
    if (!gear || bodies.empty()) return ruleHeader;
    const std::int32_t painted = static_cast<std::int32_t>(*gear + 1);
    std::vector<std::int32_t> heroSets;
    for (const std::size_t body : bodies) heroSets.push_back(static_cast<std::int32_t>(body + 1));
    return ruleHeader + "Example row: dropped until its slot is a keyword," +
           idList({std::begin(exampleItems), std::end(exampleItems)}) + ",EXAMPLE,slot is " +
           slotKeywordList(" or ", " or ") + "," + std::to_string(painted) +
           ",1,a layer below 0 paints under the hero," + idList(heroSets) + "\n";
}

// What init wrote into game.json, battler set by battler set and hero by hero.
std::string starterSummary(const std::vector<Sheet>& sheets, const std::vector<std::size_t>& bodies) {
    std::ostringstream out;
    out << sheets.size() << " battler sets, one per sheet in " << sheetFolderName << ":\n";
    for (std::size_t i = 0; i < sheets.size(); ++i)
        out << "  battler set " << i + 1 << " \"" << sheets[i].name << "\": " << sheets[i].file << ", "
            << sheets[i].rows << (sheets[i].rows == 1 ? " pose row" : " pose rows") << "; "
            << (sheets[i].verdict.body ? "a body: " : "gear: ") << sheets[i].verdict.why << "\n";
    if (bodies.empty()) {
        out << "no hero: no sheet is a body (a figure from head to feet), so none is taken for a hero's "
               "body; name the bodies with --bodies, or add heroes and the party in game.json\n";
    } else {
        out << bodies.size() << (bodies.size() == 1 ? " hero" : " heroes")
            << " in the party, each wearing only its body:\n";
        for (std::size_t i = 0; i < bodies.size(); ++i)
            out << "  party position " << i << ": hero " << i + 1 << " \"Hero " << i + 1
                << "\" in battler set " << bodies[i] + 1 << " \"" << sheets[bodies[i]].name
                << "\", no equipment\n";
    }
    out << "itemCount " << starterItemCount << ", the example row's largest item: set it to the "
        << "number of items in the game's database";
    return out.str();
}

void writeStarterFile(const ShownPath& file, const std::string& content, const std::string& what) {
    switch (writeNewFile(file.path, content)) {
        case NewFile::written: std::cout << "wrote " << file.shown << ": " << what << "\n"; break;
        case NewFile::exists:
            std::cout << "kept " << file.shown << ": it exists, and init never overwrites a file\n";
            break;
    }
}

void init(const InitOptions& options) {
    std::error_code error;
    const fs::path gameDir =
        options.gameDir.empty() ? fs::current_path(error) : fs::absolute(common::utf8Path(options.gameDir), error);
    if (error)
        throw ToolError("cannot find the folder to start a game in (" + error.message() + ")");
    // Commands to paste name the folder the user named, and none when it is the current one.
    const fs::path named = options.gameDir.empty() ? fs::path() : gameDir;
    const fs::path sheetsDir = gameDir / sheetFolderName;
    const fs::path gameFile = gameDir / standin::gameFileName;
    const fs::path rulesFile = gameDir / nativePath(ruleFilePath);

    if (fs::exists(gameDir, error) && !fs::is_directory(gameDir, error))
        throw ToolError(shownPath(gameDir) + ": cannot make this folder (a file has its name); name "
                        "another folder as DIR");
    // A game starts from its sheets: without them nothing is written, not even a folder.
    std::vector<Sheet> sheets = sheetsIn(sheetsDir);
    if (sheets.empty() && !fs::exists(gameFile, error))
        throw ToolError(shownPath(sheetsDir) + ": " +
                        (fs::is_directory(sheetsDir, error) ? "holds no pose sheets" : "does not exist") +
                        ", so there is nothing to start a game from; put the game's pose sheets (" +
                        extensionList() + " files) there, then run " + toolCommand("init", named) + " again");
    fs::create_directories(rulesFile.parent_path(), error);
    if (error || !fs::is_directory(rulesFile.parent_path()))
        throw ToolError(shownPath(rulesFile.parent_path()) + ": cannot make this folder (" +
                        (error ? error.message() : "a file has its name") + "); name another folder as DIR");
    std::cout << readingLine(gameDir, std::string(ruleFilePath)) << "\n";

    tellSheets(sheets, options.bodies);
    const std::vector<std::size_t> bodies = chooseBodies(sheets);
    writeStarterFile({gameFile, std::string(standin::gameFileName)}, starterGameJson(sheets, bodies),
                     starterSummary(sheets, bodies));
    const std::string rules = starterRuleFile(sheets, bodies);
    writeStarterFile({rulesFile, std::string(ruleFilePath)}, rules,
                     rules == ruleHeader ? "the header line alone: with no gear sheet or no body there is "
                                           "no example to give"
                                         : "the header line and one example row, which paints the first "
                                           "gear over the bodies and which the plug-in drops until its "
                                           "slot is a keyword");
    std::cout << "next: give each battler set its pose rows in game.json, and the heroes their "
                 "names, bodies and equipment (see " << documentPath("game-folder.md") << "); then "
                 "write the rule rows and check them with " << toolCommand("check", named) << "\n";
}

}  // namespace

int runInit(const InitOptions& options) {
    return runTellingFailure([&] {
        init(options);
        return exitSuccess;
    });
}

Command registerInitCommand(CLI::App& app) {
    auto options = std::make_shared<InitOptions>();
    CLI::App* command = app.add_subcommand(
        "init", "Write a starter game folder (game.json and the rule file) from the sheets in DIR/" +
                    std::string(sheetFolderName) + "; never overwrites a file");
    command->add_option("DIR", options->gameDir, "The game folder to start; default: the current folder");
    command->add_option("--bodies", options->bodies,
                        "The sheets that are heroes' bodies, separated by commas (such as "
                        "Body_Knight,Body_Mage); default: told by what each sheet shows")
        ->delimiter(',');
    return Command{command, [options] { return runInit(*options); }};
}

}  // namespace vestaro::tool
