// Finding a game folder and running inside it, as a game runs in its own folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tool_error.h"

namespace vestaro::tool {

// "a, b, c" for messages that say where the tool looked.
std::string listed(const std::vector<std::filesystem::path>& paths);

// The game folder the user named, made absolute, or the bundled demo game when none is named.
// Throws ToolError when the demo game is missing.
std::filesystem::path resolveGameFolder(const std::string& gameDir);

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
