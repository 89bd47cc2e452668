/*
 * Finds and checks the game folder a command runs on. Each failure becomes a ToolError whose
 * message says what to type next. resolveGameFolder makes the folder absolute, requires an
 * existing directory holding game.json, and on that last failure suggests init or the bundled demo
 * through waysOn and toolCommand. WorkingDirectory changes the current folder for its lifetime and
 * changes it back when destroyed.
 */
#include "core/game_folder.h"

#include <system_error>

#include "core/tool_as_typed.h"
#include "core/tool_paths.h"
#include "game_data.h"
#include "printable_text.h"
#include "utf8_path.h"

namespace vestaro::tool {

namespace fs = std::filesystem;

std::string listed(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& path : paths) text += (text.empty() ? "" : ", ") + shownPath(path);
    // The text is empty only when no paths were given.
    return text.empty() ? "nowhere: the tool's own location is unknown" : text;
}

std::string toolCommand(const std::string& command, const fs::path& named, Shell shell) {
    std::vector<std::string> words{toolAsTyped(), command};
    // An empty `named` means the current folder, so the command carries no folder word.
    if (!named.empty()) words.push_back(shownPath(named));
    return shellCommand(words, shell);
}

std::string waysOn(const fs::path& named, const std::string& command, const fs::path& demo, Shell shell) {
    return std::string("start a game ") + (named.empty() ? "here" : "there") + " with " +
           toolCommand("init", named, shell) + "; or name a game folder, such as the bundled demo: " +
           (demo.empty() ? "the demo folder of the Vestaro package" : toolCommand(command, demo, shell));
}

fs::path resolveGameFolder(const std::string& gameDir, const std::string& command) {
    std::error_code error;
    // A named folder that is relative is resolved against the current folder.
    const fs::path folder = gameDir.empty() ? fs::current_path(error) : fs::absolute(common::utf8Path(gameDir), error);
    if (error)
        throw ToolError("cannot find the game folder (" + error.message() +
                        "); pass a game folder as GAME_DIR");
    const fs::file_status status = fs::status(folder, error);
    // The system's own cause first: a name past its length limit, a folder that may not be read.
    const std::error_code cause =
        error && status.type() != fs::file_type::not_found ? error
        : fs::exists(status)                             ? std::make_error_code(std::errc::not_a_directory)
                                                         : std::make_error_code(std::errc::no_such_file_or_directory);
    if (!fs::exists(status) || !fs::is_directory(status))
        throw ToolError(shownPath(folder) + ": cannot enter the game folder (" + cause.message() +
                        "); pass an existing game folder as GAME_DIR");
    // The error_code overload makes a failed look, such as an overlong path, reach the error
    // message below instead of an exception.
    const bool holdsGame = fs::exists(folder / standin::gameFileName, error);
    if (error)
        throw ToolError(shownPath(folder / standin::gameFileName) + ": cannot be looked at (" +
                        error.message() + "); pass a game folder whose path is shorter");
    if (!holdsGame)
        throw ToolError(shownPath(folder) + ": not a game folder (it holds no " +
                        std::string(standin::gameFileName) + "); " +
                        waysOn(gameDir.empty() ? fs::path() : folder, command, firstExisting(demoGameCandidates())));
    return folder;
}

std::string readingLine(const fs::path& gameDir, const std::string& ruleFile) {
    return "vestaro: game folder " + common::printable(shownPath(gameDir)) + ", rule file " +
           common::printable(ruleFile);
}

// The previous folder is taken before the change, so the destructor can return to it. This
// current_path() call has no error_code, so it throws if it fails.
WorkingDirectory::WorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) {
    std::error_code error;
    fs::current_path(folder, error);
    if (error)
        throw ToolError(shownPath(folder) + ": cannot enter the game folder (" + error.message() +
                        "); pass an existing game folder as GAME_DIR");
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    // Errors are dropped because a destructor must not throw.
    fs::current_path(previous_, ignored);
}

}  // namespace vestaro::tool
