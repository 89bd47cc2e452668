#include "init/init_command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "compose/pose_stamp.h"
#include "core/game_folder.h"
#include "core/new_file.h"
#include "core/sheet_folder.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "game_data.h"
#include "host/host_path.h"
#include "picture_loader.h"
#include "printable_text.h"
#include "rules/equip_slot.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

struct Sheet {
    std::string name;        // the file name without folder or extension
    std::int32_t rows = 1;   // pose strips it holds, at least 1
};

// Any of the extensions the plug-in tries; a name found under several is one sheet.
bool isSheetFile(const fs::path& file) {
    const std::string extension = file.extension().string();
    return std::find(sheetExtensions.begin(), sheetExtensions.end(), extension) != sheetExtensions.end();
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
        Sheet sheet{name, 1};
        std::string problem;
        if (const auto picture = standin::decodePictureFile(file, problem))
            sheet.rows = std::max(1, picture->height / poseRowHeight);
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

// game.json in the documented layout, one battler set or hero per line, so that it reads and
// edits well by hand.
std::string starterGameJson(const std::vector<Sheet>& sheets) {
    std::ostringstream out;
    out << "{\n  \"version\": " << standin::gameFileVersion << ",\n"
        << "  \"battlerSetCount\": " << sheets.size() << ",\n  \"battlerSets\": [";
    for (std::size_t i = 0; i < sheets.size(); ++i)
        out << (i == 0 ? "\n" : ",\n") << "    "
            << nlohmann::ordered_json{{"id", i + 1}, {"name", sheets[i].name}, {"sheet", sheets[i].name},
                              {"poses", starterPoses(sheets[i])}}
                   .dump();
    out << (sheets.empty() ? "],\n" : "\n  ],\n") << "  \"heroes\": [";
    const std::size_t heroes = std::min(sheets.size(), standin::maxPartySize);
    for (std::size_t i = 0; i < heroes; ++i)
        out << (i == 0 ? "\n" : ",\n") << "    "
            << nlohmann::ordered_json{{"id", i + 1}, {"name", "Hero " + std::to_string(i + 1)},
                              {"battlerSet", i + 1}}
                   .dump();
    out << (heroes == 0 ? "],\n" : "\n  ],\n") << "  \"party\": [";
    nlohmann::ordered_json nothingWorn = nlohmann::ordered_json::object();
    for (const EquipSlotRow<HeroRecord>& slot : equipSlots<>) nothingWorn[std::string(slot.name)] = 0;
    for (std::size_t i = 0; i < heroes; ++i)
        out << (i == 0 ? "\n" : ",\n") << "    "
            << nlohmann::ordered_json{{"hero", i + 1}, {"equipment", nothingWorn}}.dump();
    out << (heroes == 0 ? "]\n" : "\n  ]\n") << "}\n";
    return out.str();
}

// The rule file has no comment syntax. Its header line is always skipped, so it carries the
// column names; the example row is one the plug-in drops because its slot is no keyword, so it
// paints nothing until the game maker writes a real slot into it (check says so meanwhile). The
// note lists the keywords without commas, which would split it into fields. The id list is in
// quotes, so that a spreadsheet that splits cells at ';' keeps it in one cell.
std::string starterRuleFile() {
    return "name,items,slot,note,battler set,layer,note,hero battler sets\n"
           "Example row: dropped until its slot is a keyword,\"12;13\",EXAMPLE,slot is " +
           slotKeywordList(" or ", " or ") + ",2,1,a layer below 0 paints under the hero,1\n";
}

void writeStarterFile(const fs::path& file, const std::string& shownName, const std::string& content,
                      const std::string& what) {
    switch (writeNewFile(file, content)) {
        case NewFile::written: std::cout << "wrote " << shownName << ": " << what << "\n"; break;
        case NewFile::exists:
            std::cout << "kept " << shownName << ": it exists, and init never overwrites a file\n";
            break;
    }
}

void init(const InitOptions& options) {
    std::error_code error;
    const fs::path gameDir =
        options.gameDir.empty() ? fs::current_path(error) : fs::absolute(options.gameDir, error);
    if (error)
        throw ToolError("cannot find the folder to start a game in (" + error.message() + ")");
    const fs::path sheetsDir = gameDir / sheetFolderName;
    const fs::path rulesFile = gameDir / nativePath(ruleFilePath);
    for (const fs::path& folder : {gameDir, sheetsDir, rulesFile.parent_path()}) {
        fs::create_directories(folder, error);
        if (error || !fs::is_directory(folder))
            throw ToolError(shownPath(folder) + ": cannot make this folder (" +
                            (error ? error.message() : "a file has its name") +
                            "); name another folder as DIR");
    }
    std::cout << readingLine(gameDir, std::string(ruleFilePath)) << "\n";

    const std::vector<Sheet> sheets = sheetsIn(sheetsDir);
    const std::size_t heroes = std::min(sheets.size(), standin::maxPartySize);
    writeStarterFile(gameDir / standin::gameFileName, std::string(standin::gameFileName),
                     starterGameJson(sheets),
                     std::to_string(sheets.size()) + " battler sets, one per sheet in " +
                         std::string(sheetFolderName) + ", and " +
                         std::to_string(heroes) + " heroes in the party wearing the first of them");
    writeStarterFile(rulesFile, std::string(ruleFilePath), starterRuleFile(),
                     "the header line and one example row, which the plug-in drops until its slot "
                     "is a keyword");
    if (sheets.empty())
        std::cout << sheetFolderName << " holds no sheets yet: put the pose sheets there, remove "
                     "game.json and run vestaro init again\n";
    std::cout << "next: give each hero its own body's battler set and each battler set its pose "
                 "rows in game.json (see docs/game-folder.md), then run vestaro check\n";
}

}  // namespace

int runInit(const InitOptions& options) {
    try {
        init(options);
        return exitSuccess;
    } catch (const std::exception& error) {
        sayError(failureText(error));
        return exitUsage;
    }
}

Command registerInitCommand(CLI::App& app) {
    auto options = std::make_shared<InitOptions>();
    CLI::App* command = app.add_subcommand(
        "init", "Write a starter game folder (game.json and the rule file) from the sheets in DIR/" +
                    std::string(sheetFolderName) + "; never overwrites a file");
    command->add_option("DIR", options->gameDir, "The game folder to start; default: the current folder");
    return Command{command, [options] { return runInit(*options); }};
}

}  // namespace vestaro::tool
