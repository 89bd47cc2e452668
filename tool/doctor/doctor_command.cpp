/*
 * Runs the doctor subcommand, which inspects a game folder and says, line by line, whether the
 * plug-in will load, bind and paint there. inspectGame gathers the facts, and diagnose turns them
 * into topic lines marked ok or to do, in the order programs, plug-in, host table, rule file,
 * sheet folder and check. runDoctor prints the lines as text with a closing line, or as one JSON
 * document, and returns success only when every line is ok. registerDoctorCommand connects the CLI
 * options to runDoctor through options it shares with the callback.
 */
#include "doctor/doctor_command.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/game_folder.h"
#include "core/sheet_folder.h"
#include "core/tool_paths.h"
#include "host/host_path.h"
#include "printable_text.h"
#include "rules/rule_loader.h"
#include "vestaro/host_binding.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// The plug-in's four exports, which a Vestaro module has and another DLL of that name does not.
constexpr const char* moduleExports[] = {"linkVersion", "onInitFinished", "onFrame", "onComment"};

// Callers pass only x86 or x64 machines, so any machine but x86 names the 64-bit package.
std::string packageFor(PeMachine machine) { return machine == PeMachine::x86 ? "windows-x86" : "windows-x64"; }

// Only x86 and x64 machines count as a process the plug-in can be loaded into.
bool inGameProcess(PeMachine machine) { return machine == PeMachine::x86 || machine == PeMachine::x64; }

// 1 error, 0 warnings and 2 notes give "1 error, 0 warnings, 2 notes".
std::string countsText(const FindingCounts& counts) {
    const auto part = [](std::int64_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return part(counts.errors, "error", "errors") + ", " + part(counts.warnings, "warning", "warnings") + ", " +
           part(counts.infos, "note", "notes");
}

void tellPrograms(const GameCheckup& inspection, std::vector<DoctorLine>& lines) {
    // One failing line stands for having no program at all. Otherwise each program gets its own
    // line, which is ok only when the program is readable and x86 or x64.
    if (inspection.programs.empty())
        lines.push_back({"program", false,
                         "no game program (.exe) in the game folder: doctor cannot tell which vestaro.dll the "
                         "game needs or whether it provides the host table; run doctor on the folder that "
                         "holds the game's .exe"});
    for (const InspectedFile& program : inspection.programs) {
        if (program.read.facts)
            lines.push_back({"program", inGameProcess(program.read.facts->machine),
                             program.name + ": a " + machineText(*program.read.facts) + " program"});
        else
            lines.push_back({"program", false,
                             program.name + ": cannot be read as a Windows program: " + program.read.problem});
    }
}

void tellPlugin(const GameCheckup& inspection, std::vector<DoctorLine>& lines) {
    // The plug-in is looked for beside the rule file, under the name pluginDllName.
    const std::string pluginName = shownPath(fs::path(nativePath(ruleFilePath)).parent_path() / pluginDllName);
    std::vector<const InspectedFile*> programs;
    // Only readable x86 and x64 programs decide which package is asked for, and the first of them
    // names it.
    for (const InspectedFile& program : inspection.programs)
        if (program.read.facts && inGameProcess(program.read.facts->machine)) programs.push_back(&program);
    const std::string wanted = programs.empty() ? "the package of the game program's kind (windows-x86 for a "
                                                  "32-bit game program, windows-x64 for a 64-bit one)"
                                                : "the " + packageFor(programs.front()->read.facts->machine) +
                                                      " package";

    // Each check returns after its line, so exactly one plugin line is pushed, either for the
    // first problem found or for success.
    if (!inspection.plugin) {
        lines.push_back({"plugin", false,
                         pluginName + " is not there: copy vestaro.dll from " + wanted + " into " +
                             shownPath(fs::path(nativePath(ruleFilePath)).parent_path())});
        return;
    }
    const PeRead& read = inspection.plugin->read;
    if (!read.facts) {
        lines.push_back({"plugin", false,
                         pluginName + ": cannot be read as a Windows DLL: " + read.problem + "; copy vestaro.dll from " +
                             wanted + " over it"});
        return;
    }
    const PeFacts& plugin = *read.facts;
    // The exports are tried in the listed order, and the first missing one is named.
    for (const char* name : moduleExports)
        if (!plugin.exports(name)) {
            lines.push_back({"plugin", false,
                             pluginName + ": not the Vestaro plug-in (it does not export " + name +
                                 "); copy vestaro.dll from " + wanted + " over it"});
            return;
        }
    std::string unlike;
    // Every program whose machine differs from the plug-in's is listed together with its kind.
    for (const InspectedFile* program : programs)
        if (program->read.facts->machine != plugin.machine) {
            unlike += unlike.empty() ? "" : ", ";
            unlike += program->name + " is " + machineText(*program->read.facts);
        }
    // With programs of both kinds, the package named follows the first program.
    if (!unlike.empty())
        lines.push_back({"plugin", false,
                         pluginName + ": " + machineText(plugin) + ", but " + unlike +
                             ": Windows will not load it there; take vestaro.dll from the " +
                             packageFor(programs.front()->read.facts->machine) + " package"});
    else if (!inGameProcess(plugin.machine))
        lines.push_back({"plugin", false, pluginName + ": " + machineText(plugin) + "; copy vestaro.dll from " + wanted});
    else
        lines.push_back({"plugin", true,
                         pluginName + ": " + machineText(plugin) +
                             (programs.empty() ? std::string() : ", as the game program")});
}

void tellHostTable(const GameCheckup& inspection, std::vector<DoctorLine>& lines) {
    // Unlike in tellPlugin, the machine of every readable program counts here, whether or not it
    // is x86 or x64.
    std::vector<PeMachine> processes;
    for (const InspectedFile& program : inspection.programs)
        if (program.read.facts) processes.push_back(program.read.facts->machine);
    const auto loadable = [&](const PeFacts& facts) {
        // With no readable program, every exporter counts as loadable.
        return processes.empty() || std::find(processes.begin(), processes.end(), facts.machine) != processes.end();
    };

    std::string providers;
    std::string unloadable;
    // Files that cannot be read or lack the export are passed over. Each exporter goes to one of
    // the two lists, and an unloadable one gets its machine in brackets.
    const auto consider = [&](const InspectedFile& file) {
        if (!file.read.facts || !file.read.facts->exports(VESTARO_HOST_TABLE_SYMBOL)) return;
        std::string& list = loadable(*file.read.facts) ? providers : unloadable;
        list += list.empty() ? "" : ", ";
        list += file.name;
        // Comparing addresses tells which list was picked.
        if (&list == &unloadable) list += " (" + machineText(*file.read.facts) + ")";
    };
    for (const InspectedFile& program : inspection.programs) consider(program);
    // Programs are listed before libraries.
    for (const InspectedFile& library : inspection.libraries) consider(library);

    // One loadable exporter is enough for an ok line.
    if (!providers.empty()) {
        lines.push_back({"hostTable", true, "the host table " VESTARO_HOST_TABLE_SYMBOL " is exported by " + providers});
        return;
    }
    std::string text = "no game program, DLL beside it or DLL in the plug-in folder exports the host table "
                       VESTARO_HOST_TABLE_SYMBOL;
    // Exporters of the other kind are named, so the user sees why they do not count.
    if (!unloadable.empty()) text += " for the game program's kind (" + unloadable + " does, of the other kind)";
    text += ": the plug-in will load and paint nothing until an adapter provides it; see " +
            documentPath("hosts.md");
    lines.push_back({"hostTable", false, text});
}

}  // namespace

std::vector<DoctorLine> diagnose(const GameCheckup& inspection, const std::string& checkCommand) {
    std::vector<DoctorLine> lines;
    tellPrograms(inspection, lines);
    tellPlugin(inspection, lines);
    tellHostTable(inspection, lines);

    const std::string ruleFile = shownPath(nativePath(ruleFilePath));
    lines.push_back({"ruleFile", inspection.ruleFileThere,
                     inspection.ruleFileThere ? ruleFile + " is there"
                                              : ruleFile + " is not there: the plug-in has no rules and paints "
                                                           "only the heroes' own battler sets; write it as the "
                                                           "README shows"});
    const std::string sheets = std::string(sheetFolderName);
    lines.push_back({"sheetFolder", inspection.sheetFolderThere,
                     inspection.sheetFolderThere ? sheets + " is there"
                                                 : sheets + " is not there: the plug-in finds no pose sheet "
                                                            "to paint"});

    const CheckCounts& check = inspection.check;
    if (!check.ran)
        lines.push_back({"check", false, "check cannot run: " + check.problem});
    else if (check.counts.errors + check.counts.warnings + check.counts.infos == 0)
        lines.push_back({"check", true, "check: no findings"});
    else
        lines.push_back({"check", check.counts.errors + check.counts.warnings == 0,
                         "check: " + countsText(check.counts) + "; " + checkCommand + " tells each one"});
    return lines;
}

namespace {

nlohmann::json fileJson(const InspectedFile& file) {
    // Names and problems come from the game's files, so they go through printable before they
    // enter the JSON.
    nlohmann::json entry = {{"file", common::printable(file.name)}};
    if (file.read.facts) {
        const PeFacts& facts = *file.read.facts;
        // A machine other than x86 or x64 is written as null bits.
        entry["bits"] = facts.machine == PeMachine::x86   ? nlohmann::json(32)
                        : facts.machine == PeMachine::x64 ? nlohmann::json(64)
                                                          : nlohmann::json(nullptr);
        entry["dll"] = facts.dll;
        entry["exportsHostTable"] = facts.exports(VESTARO_HOST_TABLE_SYMBOL);
    } else {
        entry["problem"] = common::printable(file.read.problem);
    }
    return entry;
}

void writeJson(const GameCheckup& inspection, const std::vector<DoctorLine>& lines, int status,
               std::ostream& out) {
    // The plugin is null when no file was found, and check holds either the counts or the reason
    // it could not run.
    nlohmann::json document = {{"schemaVersion", 1}, {"gameFolder", common::printable(shownPath(inspection.gameDir))}};
    nlohmann::json& programs = document["programs"] = nlohmann::json::array();
    for (const InspectedFile& program : inspection.programs) programs.push_back(fileJson(program));
    document["plugin"] = inspection.plugin ? fileJson(*inspection.plugin) : nlohmann::json(nullptr);
    nlohmann::json& libraries = document["libraries"] = nlohmann::json::array();
    for (const InspectedFile& library : inspection.libraries) libraries.push_back(fileJson(library));
    document["ruleFile"] = inspection.ruleFileThere;
    document["sheetFolder"] = inspection.sheetFolderThere;
    const CheckCounts& check = inspection.check;
    document["check"] = check.ran ? nlohmann::json{{"errors", check.counts.errors},
                                                   {"warnings", check.counts.warnings},
                                                   {"infos", check.counts.infos}}
                                  : nlohmann::json{{"problem", common::printable(check.problem)}};
    nlohmann::json& verdict = document["lines"] = nlohmann::json::array();
    for (const DoctorLine& line : lines)
        verdict.push_back({{"topic", line.topic}, {"ok", line.ok}, {"text", common::printable(line.text)}});
    // The exit status is written into the document as well as returned.
    document["exitStatus"] = status;
    out << document.dump(2) << "\n";
}

// Whether the plug-in will bind at all comes first; the rules, sheets and findings after.
std::string closingLine(const std::vector<DoctorLine>& lines) {
    // True when any line of the given topics is marked to do.
    const auto failed = [&](std::initializer_list<std::string_view> topics) {
        return std::any_of(lines.begin(), lines.end(), [&](const DoctorLine& line) {
            return !line.ok && std::find(topics.begin(), topics.end(), line.topic) != topics.end();
        });
    };
    // Loading problems are told first, because rules and sheets matter only once the plug-in
    // binds.
    if (failed({"program", "plugin", "hostTable"}))
        return "Vestaro will not paint this game as it is: see the lines marked \"to do\".";
    if (failed({"ruleFile", "sheetFolder", "check"}))
        return "The plug-in will load and bind in this game; the lines marked \"to do\" are about what it paints.";
    return "The game is ready for Vestaro.";
}

}  // namespace

int runDoctor(const DoctorOptions& options, std::ostream& out) {
    std::error_code error;
    // When no folder is named, the current folder is used, and named stays empty for the check
    // command shown in the findings line.
    const fs::path named = options.gameDir.empty() ? fs::path() : fs::path(options.gameDir);
    fs::path gameDir = fs::absolute(named.empty() ? fs::current_path(error) : named, error).lexically_normal();
    // A trailing separator leaves an empty file name after normalizing, so the parent is the
    // folder itself.
    if (gameDir.filename().empty() && gameDir.has_relative_path()) gameDir = gameDir.parent_path();  // "game/"
    // A failed lookup, or a path that is not a folder, is a usage error that quotes the folder as
    // the user wrote it, or "." when none was given.
    if (error || !fs::is_directory(gameDir, error))
        return usageError("doctor: " + common::printable(options.gameDir.empty() ? "." : options.gameDir) +
                          " is not a folder; name the game folder, the one that holds the game's .exe");

    const GameCheckup inspection = inspectGame(gameDir);
    const std::vector<DoctorLine> lines = diagnose(inspection, toolCommand("check", named));
    // Checks with notes only give ok lines, so they do not fail the run.
    const bool allWell = std::all_of(lines.begin(), lines.end(), [](const DoctorLine& line) { return line.ok; });
    const int status = allWell ? exitSuccess : exitFailure;

    (options.json ? std::cerr : out) << readingLine(gameDir, std::string(ruleFilePath)) << "\n" << std::flush;
    // In JSON mode the reading line went to standard error, so out holds the JSON document alone.
    if (options.json) {
        writeJson(inspection, lines, status, out);
    } else {
        // Text mode prints every line with its mark, then one closing verdict.
        for (const DoctorLine& line : lines) out << (line.ok ? "ok:     " : "to do:  ") << common::printable(line.text) << "\n";
        out << closingLine(lines) << "\n";
    }
    out << std::flush;
    return status;
}

Command registerDoctorCommand(CLI::App& app) {
    // Shared with the run callback, so the options that CLI11 fills stay alive after this function
    // returns.
    auto options = std::make_shared<DoctorOptions>();
    CLI::App* command = app.add_subcommand(
        "doctor", "Say whether a game will run the plug-in: the game program's kind (32- or 64-bit) and "
                  "the plug-in DLL's, whether the game provides the host table, the rule file, the "
                  "sheet folder and the check's counts");
    addGameDirOption(*command, options->gameDir);
    command->add_flag("--json", options->json,
                      "Print one JSON document (described by " + documentPath("doctor.schema.json") +
                          ") instead of text");
    // What it throws is told as every subcommand tells a failure.
    return Command{command, [options] {
        return runTellingFailure([&] { return runDoctor(*options, std::cout); });
    }};
}

}  // namespace vestaro::tool
