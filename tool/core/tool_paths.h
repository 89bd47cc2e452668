// Where the tool finds the plug-in module and the bundled demo game without any setting: beside
// itself in a build or an unpacked package, or in the installation tree it belongs to.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vestaro::tool {

// The module's file name on this platform: vestaro.dll on Windows, vestaro.so elsewhere.
extern const char* const moduleFileName;

// The running executable, and its folder; empty if it cannot be found.
std::filesystem::path executablePath();
std::filesystem::path executableDirectory();

// Candidates in the order they are tried.
std::vector<std::filesystem::path> moduleCandidates();
std::vector<std::filesystem::path> demoGameCandidates();

// Where a document of the tool (such as "check-findings.md") may be, in the order tried: docs/
// beside the tool (an unpacked package), the repository's docs/ (a build), the installed
// documentation.
std::vector<std::filesystem::path> documentCandidates(std::string_view name);

// The document as a message names it, so that the user finds it: the first candidate that exists,
// else "docs/<name>" as the package holds it.
std::string documentPath(std::string_view name);

// The first candidate that exists, or empty.
std::filesystem::path firstExisting(const std::vector<std::filesystem::path>& candidates);

// A path as the user's system writes it, with backslashes on Windows, in UTF-8.
std::string shownPath(const std::filesystem::path& path);

}  // namespace vestaro::tool
