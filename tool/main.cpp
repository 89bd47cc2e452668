// The vestaro command-line tool: one subcommand per file, registered below.
// g++ 12 sees a null dereference in the standard library's string code as CLI11's parser inlines
// it, a false alarm about headers that are not ours: silenced for the includes alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "check/check_command.h"
#include "core/command.h"
#include "core/command_line.h"
#include "init/init_command.h"
#include "preview/preview_command.h"
#include "core/tool_error.h"
#include "core/version_text.h"
#pragma GCC diagnostic pop

namespace {

using vestaro::tool::CommandRegistration;

// Each subcommand is one line here.
constexpr CommandRegistration subcommands[] = {
    vestaro::tool::registerPreviewCommand,
    vestaro::tool::registerCheckCommand,
    vestaro::tool::registerInitCommand,
};

}  // namespace

int main(int argc, char** argv) {
    using namespace vestaro::tool;
    // The report of a large rule file runs to many megabytes: standard output gets a buffer of its
    // own instead of a stdio call per write (check --json of 513,340 rules: 2.5 s to 2.1 s).
    // Standard error stays tied to it, so that a warning still comes after the lines before it.
    std::ios::sync_with_stdio(false);
    try {
        CLI::App app{"Vestaro: battle graphics that follow what the party wears.", "vestaro"};
        app.require_subcommand(1);
        app.set_version_flag("--version", versionText(), "Print the version and exit");
        app.footer(exitStatusHelp);
        std::vector<Command> commands;
        for (CommandRegistration registration : subcommands) commands.push_back(registration(app));
        if (const std::string unknown = unknownCommandMessage(app, argc, argv); !unknown.empty()) {
            sayError(unknown);
            return exitUsage;
        }
        try {
            app.parse(argc, argv);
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
