#include "cli/launch.h"

#include <algorithm>
#include <system_error>

#include "core/tool_paths.h"
#include "game_data.h"
#include "host/host_path.h"
#include "rules/rule_loader.h"
#include "utf8_path.h"

namespace vestaro::tool {

namespace fs = std::filesystem;

namespace {

bool namesFolder(const std::string& word) {
    std::error_code error;
    return !word.empty() && fs::is_directory(common::utf8Path(word), error);
}

bool namesFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isGameFolder(const fs::path& folder) { return namesFile(folder / standin::gameFileName); }

// ASCII letters alike whatever their case, as Windows names files.
bool sameName(const fs::path& path, std::string_view name) {
    const std::string text = common::utf8Text(path.filename());
    return std::equal(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// A dropped game.json or rule file: check the game it belongs to. A rule file belongs to the game
// whose game.json is beside it or one folder up (the game's own rule file lies in its plug-in
// folder); where there is none, the folder that would be the game's is named, and check says what
// it lacks. Empty: the word names no such file.
std::vector<std::string> checkForFile(const std::string& word) {
    const fs::path file = fs::absolute(common::utf8Path(word)).lexically_normal();
    if (!namesFile(file)) return {};
    const fs::path folder = file.parent_path();
    if (sameName(file, standin::gameFileName)) return {"check", common::utf8Text(folder)};
    if (!sameName(file.extension(), ".csv")) return {};
    const fs::path ownRules(nativePath(ruleFilePath));
    fs::path game = folder;
    if (!isGameFolder(folder) &&
        (isGameFolder(folder.parent_path()) || sameName(folder, ownRules.parent_path().string())))
        game = folder.parent_path();
    std::error_code error;
    if (fs::equivalent(file, game / ownRules, error)) return {"check", common::utf8Text(game)};
    return {"check", common::utf8Text(game), "--rules", common::utf8Text(file)};
}

}  // namespace

Launch launchFor(const std::vector<std::string>& words, const std::vector<std::string>& commandNames,
                 bool ownConsole) {
    if (words.empty()) return {{}, ownConsole};
    const std::string& word = words.front();
    const bool isCommand = std::find(commandNames.begin(), commandNames.end(), word) != commandNames.end();
    if (words.size() != 1 || isCommand || word.starts_with('-') || word.empty()) return {words, false};
    if (namesFolder(word)) {
        std::vector<std::string> preview{"preview", word};
        // The game's own folder holds the report, where the game maker looks for it, and each
        // game keeps its own.
        if (ownConsole)
            preview.insert(preview.end(),
                           {"--out", common::utf8Text(droppedReportFolder(common::utf8Path(word))), "--open"});
        return {preview, false};
    }
    if (std::vector<std::string> check = checkForFile(word); !check.empty()) return {check, false};
    return {words, false};
}

fs::path droppedReportFolder(const fs::path& game) {
    return fs::absolute(game).lexically_normal() / "vestaro-preview";
}

std::string launchHelp(const fs::path& demoGame) {
    std::string text =
        "Vestaro shows a game's battle poses as the party wears its equipment, and checks the rule\n"
        "file that says what each item paints.\n"
        "\n"
        "To preview a game, drop its folder (the one that holds game.json) onto vestaro.exe: the\n"
        "report is written in the game folder's vestaro-preview folder and opens in your browser.";
    if (!demoGame.empty()) text += " Try it with the demo game:\n  " + shownPath(demoGame);
    return text +
           "\n\n"
           "To check a rule file you edited, drop the file itself (or game.json) onto vestaro.exe.\n"
           "\n"
           "To check a game's rule file, start a new game folder or see every option, open a command\n"
           "prompt (type cmd in Explorer's address bar) and run vestaro check, vestaro init or\n"
           "vestaro --help. README.md beside vestaro.exe tells the rest.\n";
}

}  // namespace vestaro::tool
