#include "check_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "check/check_analysis.h"
#include "check/check_output.h"
#include "game_data.h"
#include "game_folder.h"
#include "host/host_interface.h"
#include "host/host_path.h"
#include "rules/rule_loader.h"
#include "standin_host.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// The tool's own copy of the plug-in code reaches the stand-in host for as long as the check runs.
class BoundHost {
public:
    explicit BoundHost(const standin::StandinHost& host) { bindHost(&host.table()); }
    ~BoundHost() { bindHost(nullptr); }
    BoundHost(const BoundHost&) = delete;
    BoundHost& operator=(const BoundHost&) = delete;
};

int usageError(const std::string& message) {
    sayError(message);
    return exitUsage;
}

}  // namespace

int runCheck(const CheckOptions& options) {
    try {
        const fs::path gameDir = resolveGameFolder(options.gameDir, "check");
        // A rule file the caller names is relative to the caller's folder, not the game folder.
        fs::path rulesPath = nativePath(ruleFilePath);
        std::string ruleFileName(ruleFilePath);
        if (!options.rules.empty()) {
            rulesPath = fs::absolute(options.rules);
            ruleFileName = options.rules;
            std::error_code error;
            const fs::file_status status = fs::status(rulesPath, error);
            if (fs::is_directory(status))
                return usageError("--rules: " + options.rules +
                                  ": is a folder, not a rule file; pass the rule file itself");
            if (!fs::exists(status))
                return usageError("--rules: " + options.rules +
                                  ": no such file; check the path, or leave --rules out to "
                                  "check the game's own " + std::string(ruleFilePath));
        }

        // First, in one line: what this run reads. Standard output holds one JSON object alone
        // when JSON is asked for, so the line goes to standard error then.
        (options.json ? std::cerr : std::cout)
            << readingLine(gameDir, ruleFileName) << "\n" << std::flush;

        const WorkingDirectory inGameFolder(gameDir);
        const standin::GameData game = standin::loadGameData(gameDir / standin::gameFileName);
        standin::StandinHost host(game);
        const BoundHost bound(host);

        CheckReport report;
        if (options.rules.empty() && fs::is_directory(rulesPath)) {
            report.ruleFile = ruleFileName;
            report.findings.push_back(
                {Severity::error, ruleFileName, std::nullopt, std::nullopt,
                 "the rule file is a folder, so the plug-in reads no rules",
                 "replace the folder with the rule file"});
        }
        analyseGame(game, host, rulesPath, ruleFileName, report);

        if (options.json)
            std::cout << checkJson(report).dump(2) << "\n";
        else
            writeCheckText(report, game, std::cout);
        std::cout << std::flush;
        return report.findings.empty() ? exitSuccess : exitFailure;
    } catch (const std::exception& error) {
        // A game folder, game.json or rule file that cannot be read: the check cannot run.
        return usageError(error.what());
    }
}

Command registerCheckCommand(CLI::App& app) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* command = app.add_subcommand(
        "check", "Explain every row of the rule file, the rules in the order the plug-in walks "
                 "them, each party member's layers, and every sheet problem");
    addGameDirOption(*command, options->gameDir);
    command->add_option("--rules", options->rules,
                        "Check this rule file instead of the game's OndrelPlugins\\Vestaro.csv");
    command->add_flag("--json", options->json, "Print one JSON object instead of text");
    return Command{command, [options] { return runCheck(*options); }};
}

}  // namespace vestaro::tool
