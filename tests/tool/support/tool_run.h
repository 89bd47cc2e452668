// Runs the vestaro tool binary as a user would, in a given directory, and keeps what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vestaro::tool {

struct ToolRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// The built tool, started by name from the PATH as an installed tool is.
ToolRun runTool(const std::filesystem::path& workingDirectory, const std::vector<std::string>& arguments);

// A command line as a user pastes it into sh, run in `workingDirectory`.
ToolRun runCommandLine(const std::filesystem::path& workingDirectory, const std::string& commandLine);

// `text` in single quotes, as sh reads it back unchanged.
std::string shellQuoted(const std::string& text);

}  // namespace vestaro::tool
