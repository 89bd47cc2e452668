/*
 * Finds the game folder: the one the user named, made absolute, or else the first demo candidate
 * that exists. WorkingDirectory enters a folder for its lifetime and returns to the previous one
 * when destroyed.
 */
#include "game_folder.h"

#include <system_error>

#include "tool_paths.h"

namespace vestaro::tool {

namespace fs = std::filesystem;

std::string listed(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& path : paths) text += (text.empty() ? "" : ", ") + path.string();
    // An empty list yields the "nowhere" text, so the demo-missing message never shows empty
    // parentheses.
    return text.empty() ? "nowhere: the tool's own location is unknown" : text;
}

fs::path resolveGameFolder(const std::string& gameDir) {
    if (!gameDir.empty()) return fs::absolute(gameDir);
    const std::vector<fs::path> candidates = demoGameCandidates();
    fs::path found = firstExisting(candidates);
    if (found.empty())
        throw ToolError("the bundled demo game is missing (looked at " + listed(candidates) +
                        "); pass a game folder as GAME_DIR");
    return found;
}

// The previous folder is captured before the change, so the destructor can go back to it.
WorkingDirectory::WorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) {
    std::error_code error;
    fs::current_path(folder, error);
    if (error)
        throw ToolError(folder.string() + ": cannot enter the game folder (" + error.message() +
                        "); pass an existing game folder as GAME_DIR");
}

WorkingDirectory::~WorkingDirectory() {
    // The non-throwing overload keeps the destructor from throwing; a failed return is silently
    // ignored.
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

}  // namespace vestaro::tool
