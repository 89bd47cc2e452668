/*
 * Gathers what the doctor's verdict rests on: the .exe and .dll files of a game folder and of the
 * rule file's folder, each read through readPeFile, whether the rule file and the sheet folder
 * exist, and the counts from the same analysis check runs. Folder listings are sorted, so which
 * files fall under the read limits does not depend on the order the system lists them.
 */
#include "doctor/game_checkup.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "core/check_settings.h"
#include "core/game_analysis.h"
#include "core/sheet_folder.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "host/host_path.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// Entries looked at in one folder: a game folder holds tens.
constexpr std::size_t maxFolderEntries = 10000;

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The regular files of `folder` whose names end in `extension` (any letter case), by name.
std::vector<fs::path> filesEndingIn(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> found;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // Stops at the first listing error, at the end, or after maxFolderEntries entries of any kind;
    // files found before an error are still returned.
    for (std::size_t seen = 0; !error && entry != fs::directory_iterator() && seen < maxFolderEntries;
         entry.increment(error), ++seen) {
        std::error_code typeError;
        if (!entry->is_regular_file(typeError)) continue;
        if (lowerCase(entry->path().extension().string()) == extension) found.push_back(entry->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

InspectedFile inspect(const fs::path& file, const fs::path& gameDir) {
    return InspectedFile{shownPath(file.lexically_relative(gameDir)), readPeFile(file)};
}

CheckCounts countFindings(const fs::path& gameDir) {
    CheckCounts result;
    try {
        AnalysisRequest request{gameDir, std::string(ruleFilePath)};
        request.ignoredCodes = ignoredCodes({}, gameDir);
        // Any std::exception from the analysis leaves ran false and the counts at their defaults,
        // with the reason in problem.
        result.counts = analyseGameFolder(std::move(request))->findings.counts();
        result.ran = true;
    } catch (const std::exception& error) {
        result.problem = failureText(error);
    }
    return result;
}

}  // namespace

GameCheckup inspectGame(const fs::path& gameDir) {
    GameCheckup inspection;
    inspection.gameDir = gameDir;
    const fs::path ruleFile = gameDir / nativePath(ruleFilePath);
    const fs::path pluginFolder = ruleFile.parent_path();

    for (const fs::path& program : filesEndingIn(gameDir, ".exe")) {
        // The tool, copied into the game folder, is no game program.
        if (lowerCase(program.filename().string()) == "vestaro.exe") continue;
        if (inspection.programs.size() == maxProgramsRead) break;
        inspection.programs.push_back(inspect(program, gameDir));
    }
    std::vector<fs::path> libraries = filesEndingIn(gameDir, ".dll");
    for (const fs::path& library : filesEndingIn(pluginFolder, ".dll")) {
        // The first file in sorted order whose lower-cased name is pluginDllName becomes the
        // plug-in; any further match goes to the libraries.
        if (lowerCase(library.filename().string()) == pluginDllName && !inspection.plugin)
            inspection.plugin = inspect(library, gameDir);
        else
            libraries.push_back(library);
    }
    // The game folder's DLLs come first, so they take the maxLibrariesRead places before the
    // plug-in folder's DLLs.
    for (const fs::path& library : libraries) {
        if (inspection.libraries.size() == maxLibrariesRead) break;
        inspection.libraries.push_back(inspect(library, gameDir));
    }

    std::error_code error;
    // A failure to look counts as absent; the shared error code is not consulted.
    inspection.ruleFileThere = fs::is_regular_file(ruleFile, error);
    inspection.sheetFolderThere = fs::is_directory(gameDir / fs::path(sheetFolderName), error);
    inspection.check = countFindings(gameDir);
    return inspection;
}

}  // namespace vestaro::tool
