// Where the tool finds the plug-in module and the bundled demo game without any setting: beside
// itself in a build, or in the installation tree it belongs to.
#pragma once

#include <filesystem>
#include <vector>

namespace vestaro::tool {

// The folder of the running executable (from /proc/self/exe); empty if it cannot be read.
std::filesystem::path executableDirectory();

// Candidates in the order they are tried.
std::vector<std::filesystem::path> moduleCandidates();
std::vector<std::filesystem::path> demoGameCandidates();

// The first candidate that exists, or empty.
std::filesystem::path firstExisting(const std::vector<std::filesystem::path>& candidates);

}  // namespace vestaro::tool
