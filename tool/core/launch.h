// What a run of the tool does when it is started without a command: from Explorer by a
// double-click (no arguments), or with a folder dropped on it (the folder is the one argument).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vestaro::tool {

struct Launch {
    std::vector<std::string> arguments;  // the command line to parse, without the program name
    bool explain = false;                // say what to do instead of running a command
};

// The command line to run for the words the tool was started with. A single word that names an
// existing folder, and no command or option, previews that folder; on a console of its own (a
// folder dropped on the tool in Explorer) the report goes to `droppedReport` and is opened in the
// browser. No words at all on a console of its own: explain what to do. Anything else runs as given.
Launch launchFor(const std::vector<std::string>& words, const std::vector<std::string>& commandNames,
                 bool ownConsole, const std::filesystem::path& droppedReport);

// The folder a dropped game folder's report goes to: the working folder Explorer gives a
// dropped-on program is no place of the user's choosing, so it is a folder of the system's own
// temporary folder, the same for every drop (each replaces the last).
std::filesystem::path droppedReportFolder();

// What a double-click on the tool shows: what it does and how to use it, with the bundled demo
// game to try it on (none when `demoGame` is empty).
std::string launchHelp(const std::filesystem::path& demoGame);

}  // namespace vestaro::tool
