// What a run of the tool does when it is started without a command: from Explorer by a
// double-click (no arguments), or with a folder or a file dropped on it (the one argument).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vestaro::tool {

struct Launch {
    std::vector<std::string> arguments;  // the command line to parse, without the program name
    bool explain = false;                // say what to do instead of running a command
};

// The command line to run for the words the tool was started with, when it is a single word and
// no command or option. A word that names an existing folder previews that folder; on a console
// of its own (a folder dropped on the tool in Explorer) the report goes into that folder
// (droppedReportFolder) and is opened in the browser. A word that names a game.json or a rule file
// (*.csv) checks the game it belongs to. No words at all on a console of its own: explain what to
// do. Anything else runs as given.
Launch launchFor(const std::vector<std::string>& words, const std::vector<std::string>& commandNames,
                 bool ownConsole);

// The folder a dropped game folder's report goes to: inside the game folder, where the game maker
// finds it, since the working folder Explorer gives a dropped-on program is no place of their
// choosing; each drop of the same game replaces its last report.
std::filesystem::path droppedReportFolder(const std::filesystem::path& game);

// What a double-click on the tool shows: what it does and how to use it, with the bundled demo
// game to try it on (none when `demoGame` is empty).
std::string launchHelp(const std::filesystem::path& demoGame);

}  // namespace vestaro::tool
