// The vestaro command-line tool: one subcommand per file, registered below.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "check/check_command.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/launch.h"
#include "cli/version_text.h"
#include "convert/convert_command.h"
#include "core/tool_as_typed.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "doctor/doctor_command.h"
#include "explain/explain_command.h"
#include "init/init_command.h"
#include "preview/preview_command.h"

namespace {

using vestaro::tool::CommandRegistration;

// Each subcommand is one line here.
constexpr CommandRegistration subcommands[] = {
    vestaro::tool::registerPreviewCommand,
    vestaro::tool::registerCheckCommand,
    vestaro::tool::registerInitCommand,
    vestaro::tool::registerExplainCommand,
    vestaro::tool::registerDoctorCommand,
    vestaro::tool::registerConvertCommand,
};

int runTool(int argc, char** argv, bool ownConsole) {
    using namespace vestaro::tool;
    try {
        CLI::App app{"Vestaro: battle graphics that follow what the party wears.", "vestaro"};
        app.require_subcommand(1);
        app.set_version_flag("--version", versionText(), "Print the version and exit");
        app.footer(exitStatusHelp);
        std::vector<Command> commands;
        std::vector<std::string> commandNames;
        for (CommandRegistration registration : subcommands) {
            commands.push_back(registration(app));
            commandNames.push_back(commands.back().app->get_name());
        }

        const Launch launch = launchFor(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                                        commandNames, ownConsole);
        if (launch.explain) {
            std::cout << launchHelp(firstExisting(demoGameCandidates())) << std::flush;
            return exitSuccess;
        }
        std::vector<const char*> words{argc > 0 ? argv[0] : "vestaro"};
        for (const std::string& word : launch.arguments) words.push_back(word.c_str());
        const int wordCount = static_cast<int>(words.size());

        if (const std::string unknown = unknownCommandMessage(app, wordCount, words.data()); !unknown.empty()) {
            sayError(unknown);
            return exitUsage;
        }
        try {
            app.parse(wordCount, words.data());
        } catch (const CLI::Success& done) {
            return app.exit(done);  // --help, --version: printed to standard output
        } catch (const CLI::ParseError& error) {
            sayError(parseErrorMessage(app, error));
            return exitUsage;
        }
        for (const Command& command : commands)
            if (command.app->parsed()) return command.run();
        return exitUsage;
    } catch (const std::exception& error) {
        sayError(failureText(error));
        return exitUsage;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vestaro::tool;
    // The report of a large rule file runs to many megabytes: standard output gets a buffer of its
    // own instead of a stdio call per write (check --json of 513,340 rules: 2.5 s to 2.1 s).
    // Standard error stays tied to it, so that a warning still comes after the lines before it.
    std::ios::sync_with_stdio(false);
    useUtf8Console();
    rememberToolAsTyped(argc > 0 ? argv[0] : "");
    if (const std::string warning = codePageWarning(); !warning.empty()) sayWarning(warning);
    // Started from Explorer, the console closes with the tool: it waits until its text is read.
    const bool ownConsole = startedOnOwnConsole();
    const int status = runTool(argc, argv, ownConsole);
    if (ownConsole) waitForKey(std::cout);
    return status;
}
