// Finding a game folder and running inside it, as a game runs in its own folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/shell_words.h"
#include "core/tool_error.h"

namespace vestaro::tool {

// "a, b, c" for messages that say where the tool looked.
std::string listed(const std::vector<std::filesystem::path>& paths);

// The game folder the user named, or the current folder when none is named, made absolute.
// Throws ToolError when it is no folder or holds no game.json; `command` (such as "check") goes
// into the example of what to type instead.
std::filesystem::path resolveGameFolder(const std::string& gameDir, const std::string& command);

// The tool as typed (`vestaro`), `<command>`, then the game folder when the user named one (`named`, else empty: the
// current folder), as `shell` reads it back: a command to paste.
std::string toolCommand(const std::string& command, const std::filesystem::path& named,
                        Shell shell = platformShell());

// What to type from a folder that holds no game.json: init there, or name a game folder such as
// the bundled demo (`demo`, empty when there is none) for `command`.
std::string waysOn(const std::filesystem::path& named, const std::string& command,
                   const std::filesystem::path& demo, Shell shell = platformShell());

// The one line every run prints first: which game folder and rule file it reads.
std::string readingLine(const std::filesystem::path& gameDir, const std::string& ruleFile);

// Enters a folder for the length of a run; throws ToolError when it cannot.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace vestaro::tool
