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

ToolRun runTool(const std::filesystem::path& workingDirectory, const std::vector<std::string>& arguments);

}  // namespace vestaro::tool
