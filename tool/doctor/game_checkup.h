// What `vestaro doctor` reads of a game folder: the game programs and DLLs by their PE headers, the
// plug-in DLL, whether the rule file and the sheet folder are there, and the check's counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/finding_list.h"
#include "doctor/pe_file.h"

namespace vestaro::tool {

// The plug-in as a game maker installs it, in the plug-in folder of ruleFilePath.
inline constexpr std::string_view pluginDllName = "vestaro.dll";
// A game folder's programs and DLLs are a handful; a folder of thousands is read in part.
inline constexpr std::size_t maxProgramsRead = 64;
inline constexpr std::size_t maxLibrariesRead = 256;

struct InspectedFile {
    std::string name;  // relative to the game folder, as the system writes it ("OndrelPlugins\x.dll")
    PeRead read;
};

struct CheckCounts {
    bool ran = false;
    std::string problem;  // why the check could not run
    FindingCounts counts;
};

struct GameCheckup {
    std::filesystem::path gameDir;
    std::vector<InspectedFile> programs;   // *.exe in the game folder but the tool's own, by name
    std::optional<InspectedFile> plugin;   // the plug-in DLL; none when it is not there
    std::vector<InspectedFile> libraries;  // the other DLLs beside the programs and in the plug-in folder
    bool ruleFileThere = false;
    bool sheetFolderThere = false;
    CheckCounts check;
};

// Reads the game folder (which must be a folder).
GameCheckup inspectGame(const std::filesystem::path& gameDir);

}  // namespace vestaro::tool
