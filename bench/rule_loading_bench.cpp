// Rule loading: loading a 100,000-row rule file into a store, against reading the same file line
// by line and nothing else.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "benchmarks.h"
#include "rules/equip_slot.h"
#include "rules/line_reader.h"
#include "rules/row_reader.h"
#include "rules/rule_loader.h"

namespace vestaro::bench {
namespace {

constexpr const char* loadName = "rules/loadRulesFrom";
constexpr const char* readName = "rules/read_lines";
constexpr const char* parseName = "rules/parse_rows";
constexpr const char* buildName = "rules/build_store";
constexpr const char* blocksName = "rules/read_blocks";
constexpr int ruleRows = 100000;
constexpr TableCounts counts{benchBattlerSetCount, benchItemCount};

// An id list as a spreadsheet writes it: one id bare, several joined by ';' inside quotes.
template <typename Draw>
std::string idList(std::mt19937& random, int count, Draw& draw) {
    std::string text = count > 1 ? "\"" : "";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ';';
        text += std::to_string(draw(random));
    }
    return count > 1 ? text + "\"" : text;
}

// A rule file as a game maker keeps one, exported with CR LF line ends. About one row in fifty
// fails a check (a slot in lower case, a battler set past the table) and is dropped.
std::string ruleFileText() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> idCount(1, 3), heroSetCount(1, 4), slot(1, 5);
    std::uniform_int_distribution<int> item(1, benchItemCount), heroSet(1, 300);
    std::uniform_int_distribution<int> paint(1, benchBattlerSetCount), layer(-3, 6);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string text = "Rule,Items,Slot,Item names,Battler set,Layer,Worn by,Hero battler sets\r\n";
    for (int row = 0; row < ruleRows; ++row) {
        const int dice = percent(random);
        const std::string items = idList(random, idCount(random), item);
        text += "Gear " + std::to_string(row) + ',' + items + ',';
        text += dice == 0 ? std::string("Helmet")
                          : std::string(slotKeywords[static_cast<std::size_t>(slot(random))]);
        text += ",Item names for " + items.substr(items.front() == '"' ? 1 : 0, 4) + ',';
        text += std::to_string(dice == 1 ? benchBattlerSetCount + 1 : paint(random)) + ',';
        text += std::to_string(layer(random)) + ",Worn by the party,";
        text += idList(random, heroSetCount(random), heroSet) + "\r\n";
    }
    return text;
}

void loadRules(benchmark::State& state, const std::filesystem::path& file) {
    std::optional<RuleStore> store;
    std::size_t stored = 0;
    for (auto _ : state) {
        store.emplace();
        if (!loadRulesFromFile(file, counts, *store)) {
            state.SkipWithError("the rule file cannot be opened");
            return;
        }
        stored = store->size();
        benchmark::DoNotOptimize(stored);
        // Taking the store down is not part of loading it.
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ruleRows);
    state.SetLabel(std::to_string(stored) + " rules stored");
}

void readLines(benchmark::State& state, const std::filesystem::path& file) {
    std::size_t lines = 0;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::in | std::ios::binary);
        std::string line;
        lines = 0;
        while (std::getline(in, line)) {
            benchmark::DoNotOptimize(line.data());
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * ruleRows);
    state.SetLabel(std::to_string(lines) + " lines");
}

// The file's rows, each cut into fields, handed to `use` with the line reader loading uses.
template <typename Use>
void forEachRow(const std::filesystem::path& file, Use&& use) {
    std::ifstream in(file, std::ios::in | std::ios::binary);
    LineReader reader(in);
    Row row;
    reader.readLine(row.line);
    while (readRow(reader, row, ruleColumnCount)) use(row);
}

// Loading's own way of reading: the file a block at a time, cut into lines. Shown beside the
// limit, which reads each line into a string.
void readBlocks(benchmark::State& state, const std::filesystem::path& file) {
    std::size_t lines = 0;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::in | std::ios::binary);
        LineReader reader(in);
        std::string_view line;
        lines = 0;
        while (reader.readLine(line)) {
            benchmark::DoNotOptimize(line.data());
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * ruleRows);
    state.SetLabel(std::to_string(lines) + " lines");
}

// What loading does short of storing: every row read, cut into fields, made into a candidate rule
// and checked. One part of what bounds loading.
void parseRows(benchmark::State& state, const std::filesystem::path& file) {
    std::size_t valid = 0;
    for (auto _ : state) {
        valid = 0;
        forEachRow(file, [&](const Row& row) {
            if (row.fieldCount < ruleColumnCount) return;
            const WardrobeRule candidate = ruleFromFields(row.fields);
            if (!validateRule(candidate, counts)) ++valid;
            benchmark::DoNotOptimize(candidate.itemIds.data());
        });
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * ruleRows);
    state.SetLabel(std::to_string(valid) + " valid rows");
}

// The store's own part: the file's valid rules, already made, in file order, put into an empty
// store (sorted into its order, equal rules merged). The other part of what bounds loading.
void buildStore(benchmark::State& state, const std::filesystem::path& file) {
    RuleBatch rules;
    forEachRow(file, [&](const Row& row) {
        if (row.fieldCount < ruleColumnCount) return;
        WardrobeRule candidate = ruleFromFields(row.fields);
        if (!validateRule(candidate, counts)) rules.push_back(std::move(candidate));
    });
    std::optional<RuleStore> store;
    for (auto _ : state) {
        state.PauseTiming();
        RuleBatch batch;
        for (std::size_t i = 0; i < rules.size(); ++i) batch.push_back(rules[i]);
        store.emplace();
        state.ResumeTiming();
        store->insertAll(std::move(batch));
        benchmark::DoNotOptimize(store->size());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rules.size()));
    state.SetLabel(std::to_string(rules.size()) + " rules");
}

}  // namespace

void registerRuleLoading(Summary& summary) {
    // Written into the current game folder, beside the sheets.
    const std::filesystem::path file = std::filesystem::absolute("bench-rules.csv");
    {
        std::ofstream out(file, std::ios::binary);
        out << ruleFileText();
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }
    benchmark::RegisterBenchmark(loadName, [file](benchmark::State& state) { loadRules(state, file); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(readName, [file](benchmark::State& state) { readLines(state, file); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(blocksName, [file](benchmark::State& state) { readBlocks(state, file); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(parseName, [file](benchmark::State& state) { parseRows(state, file); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(buildName, [file](benchmark::State& state) { buildStore(state, file); })
        ->Unit(benchmark::kMillisecond);
    summary.add([](const ResultCollector& results) {
        std::vector<Figure> figures{ratioFigure(results, "rule loading (cost)", loadName, readName,
                                                Goal::costAtMost, 3.0)};
        // The parts of loading, each against the same reading: what bounds it.
        for (const auto& [title, name] : {std::pair{"  of which: reading in blocks", blocksName},
                                          std::pair{"  of which: making the rules", parseName},
                                          std::pair{"  of which: building the store", buildName}})
            figures.push_back(costShown(results, title, name, readName));
        return figures;
    });
}

}  // namespace vestaro::bench
