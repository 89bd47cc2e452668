// vestaro_check_scale: `vestaro check` on a large rule file against the plug-in's own load of the
// same file, as separate processes, each measured for wall time and peak memory (min, median and
// max of several runs). The goal: check, text and JSON alike, within 3 times the load's time and 2
// times its memory. Also the rule files whose rows are all dropped (blank lines, a spreadsheet's
// empty rows), whose check must not grow with the rows. The tool reads rule files up to a size
// limit; distinct rules are as many as fit within it. And `check --fix` on the same rules saved with
// ';' between fields, against check of the plain file: goal within 3 times its time.
//
//   vestaro_check_scale [ROWS] [RUNS]     defaults: 1000000 rows, 3 runs
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_data.h"
#include "host_table_export.h"
#include "plugin_module.h"
#include "core/rule_file_look.h"
#include "standin_host.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs a program with its output thrown away; gives its wall time and peak resident memory.
Sample measure(const fs::path& folder, std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(devNull, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 1) {
        std::cerr << "vestaro_check_scale: " << words[0] << " " << (words.size() > 1 ? words[1] : "")
                  << " failed\n";
        std::exit(2);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), usage.ru_maxrss};
}

// The plug-in's own load, as a host runs it: the module loaded against the stand-in host of the
// game in the current folder, then onInitFinished, which reads the rule file.
int pluginLoad(const char* modulePath) {
    const vestaro::standin::GameData game = vestaro::standin::loadGameData("game.json");
    vestaro::standin::StandinHost host(game);
    vestaro::standin::publishHostTable(host.table());
    {
        const vestaro::standin::PluginModule module(modulePath);
        module.initFinished();
    }
    vestaro::standin::withdrawHostTable();
    return 0;
}

struct Figures {
    Sample min, median, max;
};

Figures summarise(std::vector<Sample> samples) {
    if (samples.empty()) return {};
    const auto pick = [&](std::size_t i) { return samples[i]; };
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.seconds < b.seconds; });
    Figures figures{pick(0), pick(samples.size() / 2), pick(samples.size() - 1)};
    // Memory hardly varies; the median run's memory is the median of the memories.
    std::vector<long> memories;
    for (const Sample& s : samples) memories.push_back(s.peakKilobytes);
    if (memories.empty()) return figures;
    std::sort(memories.begin(), memories.end());
    figures.min.peakKilobytes = memories.front();
    figures.median.peakKilobytes = memories[memories.size() / 2];
    figures.max.peakKilobytes = memories.back();
    return figures;
}

// Distinct rules (an empty `row`) or the same row again and again; `separator` between fields.
void writeRuleFile(const fs::path& file, long rows, const std::string& row, char separator = ',') {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string header = "name,items,slot,note,battler set,layer,note,hero battler sets\n";
    std::replace(header.begin(), header.end(), ',', separator);
    out << header;
    const char s = separator;
    for (long i = 1; i <= rows; ++i) {
        if (row.empty()) out << "Rule " << i << s << i << s << "ARMOR" << s << s << 5 << s << 0 << s << s << "1\n";
        else out << row;
    }
}

void printRow(const char* what, const Figures& f, const Figures* base) {
    std::printf("  %-34s %7.2f %7.2f %7.2f s  %8.1f MB", what, f.min.seconds, f.median.seconds,
                f.max.seconds, static_cast<double>(f.median.peakKilobytes) / 1024);
    if (base != nullptr)
        std::printf("   %4.2fx time (goal 3x)  %4.2fx memory (goal 2x)",
                    f.median.seconds / base->median.seconds,
                    static_cast<double>(f.median.peakKilobytes) / static_cast<double>(base->median.peakKilobytes));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--plugin-load") return pluginLoad(argv[2]);
    const long rows = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    const fs::path folder = fs::temp_directory_path() / ("vestaro-check-scale-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy(VESTARO_DEMO_DIR, folder, fs::copy_options::recursive);
    // Every rule distinct and valid: item i, for items up to the row count.
    nlohmann::json game = nlohmann::json::parse(std::ifstream(folder / "game.json"));
    game["itemCount"] = rows + 1;
    std::ofstream(folder / "game.json") << game.dump(2);
    const fs::path rules = folder / "OndrelPlugins" / "Vestaro.csv";

    const auto series = [&](std::vector<std::string> words, const auto& before) {
        std::vector<Sample> samples;
        for (int i = 0; i < runs; ++i) {
            before();
            samples.push_back(measure(folder, words));
        }
        return summarise(samples);
    };
    const auto nothing = [] {};
    const std::string tool = VESTARO_TOOL_PATH;
    const std::string self = fs::canonical("/proc/self/exe");

    std::printf("vestaro check on %ld rows, %d runs each: min, median, max wall time; median peak memory\n",
                rows, runs);
    // The tool refuses a rule file past its size limit unread, so the distinct rules are as many
    // as fit within it, up to ROWS.
    long distinct = rows;
    writeRuleFile(rules, distinct, "");
    const double wanted = static_cast<double>(fs::file_size(rules)) / 1e6;
    while (fs::file_size(rules) > vestaro::tool::maxRuleFileBytes) {
        distinct = distinct * 95 / 100;
        writeRuleFile(rules, distinct, "");
    }
    std::printf(" %ld distinct rules (%.1f MB)", distinct, static_cast<double>(fs::file_size(rules)) / 1e6);
    if (distinct < rows)
        std::printf(": the most that fit in the %ju bytes the tool reads (%ld rules take %.1f MB)",
                    static_cast<std::uintmax_t>(vestaro::tool::maxRuleFileBytes), rows, wanted);
    std::printf("\n");
    const Figures load = series({self, "--plugin-load", VESTARO_MODULE_PATH}, nothing);
    printRow("plug-in load (onInitFinished)", load, nullptr);
    const Figures check = series({tool, "check", "."}, nothing);
    printRow("vestaro check", check, &load);
    printRow("vestaro check --json", series({tool, "check", ".", "--json"}, nothing), &load);

    // Each run repairs the file as the spreadsheet left it, its backup taken away.
    std::printf(" the same rules with ';' between fields, repaired; against check of the plain file\n");
    const Figures fix = series({tool, "check", ".", "--fix"}, [&] {
        writeRuleFile(rules, distinct, "", ';');
        fs::remove(rules.string() + ".bak");
    });
    std::printf("  %-34s %7.2f %7.2f %7.2f s  %8.1f MB   %4.2fx time (goal 3x)\n", "vestaro check --fix",
                fix.min.seconds, fix.median.seconds, fix.max.seconds,
                static_cast<double>(fix.median.peakKilobytes) / 1024, fix.median.seconds / check.median.seconds);

    for (const auto& [what, row] : {std::pair<const char*, std::string>{"blank lines", "\n"},
                                    {"empty spreadsheet rows ,,,,,,,", ",,,,,,,\n"}}) {
        writeRuleFile(rules, rows, row);
        std::printf(" %ld %s (%.1f MB): every row dropped\n", rows, what,
                    static_cast<double>(fs::file_size(rules)) / 1e6);
        const Figures dropLoad = series({self, "--plugin-load", VESTARO_MODULE_PATH}, nothing);
        printRow("plug-in load (onInitFinished)", dropLoad, nullptr);
        printRow("vestaro check", series({tool, "check", "."}, nothing), nullptr);
        printRow("vestaro check --json", series({tool, "check", ".", "--json"}, nothing), nullptr);
    }
    fs::remove_all(folder);
    return 0;
}
