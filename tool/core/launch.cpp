/*
 * Decides what a start without a command means. No words on the tool's own console explains usage.
 * One word naming an existing folder, and not a command or option, becomes a preview of that
 * folder, written to the dropped-report folder and opened when on the tool's own console. Also
 * supplies that temporary report folder and the help text shown on a double-click.
 */
#include "core/launch.h"

#include <algorithm>
#include <system_error>

#include "core/tool_paths.h"
#include "utf8_path.h"

namespace vestaro::tool {

namespace fs = std::filesystem;

namespace {

bool namesFolder(const std::string& word) {
    std::error_code error;
    // The error_code overload makes an unreadable or invalid path count as no folder instead of
    // throwing.
    return !word.empty() && fs::is_directory(common::utf8Path(word), error);
}

}  // namespace

Launch launchFor(const std::vector<std::string>& words, const std::vector<std::string>& commandNames,
                 bool ownConsole, const fs::path& droppedReport) {
    // With no words, explain is set only on the tool's own console; elsewhere the empty command
    // line runs as given.
    if (words.empty()) return {{}, ownConsole};
    const std::string& word = words.front();
    const bool isCommand = std::find(commandNames.begin(), commandNames.end(), word) != commandNames.end();
    // More than one word, a command name, an option, or a word that is no folder: the words run
    // unchanged.
    if (words.size() != 1 || isCommand || word.starts_with('-') || !namesFolder(word)) return {words, false};
    std::vector<std::string> preview{"preview", word};
    // On its own console the report goes to the dropped-report folder and opens in the browser.
    // Otherwise preview runs with its defaults.
    if (ownConsole) preview.insert(preview.end(), {"--out", shownPath(droppedReport), "--open"});
    return {preview, false};
}

fs::path droppedReportFolder() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    // When the system temporary folder cannot be found, the fallback is a relative folder of the
    // same name in the working folder.
    return error ? fs::path("vestaro-preview") : temporary / "vestaro-preview";
}

std::string launchHelp(const fs::path& demoGame) {
    std::string text =
        "Vestaro shows a game's battle poses as the party wears its equipment, and checks the rule\n"
        "file that says what each item paints.\n"
        "\n"
        "To preview a game, drop its folder (the one that holds game.json) onto vestaro.exe: the\n"
        "report opens in your browser.";
    // The demo line is added only when a demo game was found.
    if (!demoGame.empty()) text += " Try it with the demo game:\n  " + shownPath(demoGame);
    return text +
           "\n\n"
           "To check a game's rule file, start a new game folder or see every option, open a command\n"
           "prompt (type cmd in Explorer's address bar) and run vestaro check, vestaro init or\n"
           "vestaro --help. README.md beside vestaro.exe tells the rest.\n";
}

}  // namespace vestaro::tool
