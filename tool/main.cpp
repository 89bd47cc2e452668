// The vestaro command-line tool: one subcommand per file, registered below.
// g++ 12 sees a null dereference in the standard library's string code as CLI11's parser inlines
// it, a false alarm about headers that are not ours: silenced for the includes alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <exception>
#include <iostream>
#include <vector>

#include "command.h"
#include "check_command.h"
#include "preview_command.h"
#pragma GCC diagnostic pop

namespace {

using vestaro::tool::CommandRegistration;

// Each subcommand is one line here.
constexpr CommandRegistration subcommands[] = {
    vestaro::tool::registerPreviewCommand,
    vestaro::tool::registerCheckCommand,
};

}  // namespace

int main(int argc, char** argv) {
    using namespace vestaro::tool;
    try {
        CLI::App app{"Vestaro: battle graphics that follow what the party wears.", "vestaro"};
        app.require_subcommand(1);
        std::vector<Command> commands;
        for (CommandRegistration registration : subcommands) commands.push_back(registration(app));
        try {
            app.parse(argc, argv);
        } catch (const CLI::ParseError& error) {
            // Help is a success; every other parse error is a usage error.
            return app.exit(error) == 0 ? exitSuccess : exitUsage;
        }
        for (const Command& command : commands)
            if (command.app->parsed()) return command.run();
        return exitUsage;
    } catch (const std::exception& error) {
        std::cerr << "vestaro: " << error.what() << "\n";
        return exitFailure;
    }
}
