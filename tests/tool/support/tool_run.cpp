/*
 * Runs the built tool through `sh`, as a user's pasted command line would run. The tool's standard
 * output and standard error go to two files in the working directory, which are read back into a
 * `ToolRun` and then removed. `runTool` quotes each argument with `shellQuoted`, puts the tool's
 * folder first on PATH, and holds any JSON check output to the schema.
 */
#include "tool_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "check_json_output.h"
#include "temp_game_folder.h"

namespace vestaro::tool {
using fake::contentOf;

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot appear inside single quotes, so each one closes the quote, adds an
    // escaped quote and opens a new one: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ToolRun runCommandLine(const std::filesystem::path& workingDirectory, const std::string& commandLine) {
    const std::filesystem::path outFile = workingDirectory / "tool-stdout.txt";
    const std::filesystem::path errFile = workingDirectory / "tool-stderr.txt";
    // The `cd` comes first so that relative paths in the command resolve in `workingDirectory`.
    // Standard input is /dev/null so the tool never waits on the terminal.
    const std::string command = "cd " + shellQuoted(workingDirectory.string()) + " && " + commandLine + " >" +
                                shellQuoted(outFile.string()) + " 2>" + shellQuoted(errFile.string()) +
                                " </dev/null";
    ToolRun run;
    const int status = std::system(command.c_str());
    // A shell killed by a signal has no exit status, so the run records -1.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = contentOf(outFile);
    run.err = contentOf(errFile);
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return run;
}

ToolRun runTool(const std::filesystem::path& workingDirectory, const std::vector<std::string>& arguments) {
    const std::filesystem::path tool = VESTARO_TOOL_PATH;
    // `$PATH` stays in double quotes so that the shell expands it. The tool's own folder comes
    // first, so its bare file name resolves to the built binary.
    std::string command = "PATH=" + shellQuoted(tool.parent_path().string()) + ":\"$PATH\" " +
                          shellQuoted(tool.filename().string());
    for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
    ToolRun run = runCommandLine(workingDirectory, command);
    expectSchemaValidOutput(arguments, run.exitStatus, run.out);
    return run;
}

}  // namespace vestaro::tool
