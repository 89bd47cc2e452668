// Where the tool finds the plug-in module and the bundled demo game without any setting: beside
// itself in a build or an unpacked package, or in the installation tree it belongs to.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vestaro::tool {

// The module's file name on this platform: vestaro.dll on Windows, vestaro.so elsewhere.
extern const char* const moduleFileName;

// The folder of the running executable; empty if it cannot be found.
std::filesystem::path executableDirectory();

// Candidates in the order they are tried.
std::vector<std::filesystem::path> moduleCandidates();
std::vector<std::filesystem::path> demoGameCandidates();

// The first candidate that exists, or empty.
std::filesystem::path firstExisting(const std::vector<std::filesystem::path>& candidates);

// A path as the user's system writes it, with backslashes on Windows, in UTF-8.
std::string shownPath(const std::filesystem::path& path);

}  // namespace vestaro::tool
