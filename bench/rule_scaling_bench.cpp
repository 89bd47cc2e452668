// Scaling: the pass with 10 to 10,000 idle rules in the store besides the rules that paint. Beside
// it, the walk over the store that the pass makes for the party (planLayers for each hero: the part
// of the pass that grows with the rules), and what merely reaching the rules costs: visiting every
// rule for each hero and reading the first id of its hero battler sets. At the largest size the
// walk runs once more over idle rules whose id sets are 16 times as long: membership tests that are
// lookups cost a little more there, scans 16 times as much.
//
// Each benchmark runs its work in turns with and without the idle rules, the store swapped in
// between, so that a slow spell of a shared machine weighs on both alike; the counter
// "extra_ns_per_rule" is the difference per idle rule.
#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "compose/layer_plan.h"
#include "compose/wardrobe_pass.h"
#include "host/host_interface.h"
#include "rules_in_store.h"

namespace vestaro::bench {
namespace {

constexpr std::size_t ruleCounts[] = {10, 100, 1000, 10000};
constexpr std::size_t partySize = 4;
// A realistic id list: a handful of battler sets or items per rule; and a long one.
constexpr std::size_t idsPerSet = 4;
constexpr std::size_t longIdsPerSet = 64;
constexpr const char* extraPerRule = "extra_ns_per_rule";
// Linear growth: the pass's cost per rule may differ by at most a factor of 2 between the sizes at
// which it stands out of the painting's noise (1,000 and 10,000). Lookups: with id sets 16 times as
// long the walk may cost at most 4 times as much per rule; binary searches take a few more steps
// (6 instead of 2), a scan through the sets would take 16 times as many.
constexpr double passSpreadGoal = 2.0;
constexpr double longOverShortGoal = 4.0;
// Below this many idle rules the pass's difference is a few microseconds in a pass of milliseconds.
constexpr std::size_t passMeasurableFrom = 1000;

std::string name(const char* what, std::size_t rules) {
    return std::string("scaling/") + what + "/idle_rules:" + std::to_string(rules);
}

// Runs `work` over the store with the idle rules and over the store with the painting rules alone,
// in turns; the benchmark's own time covers both.
template <typename Work>
void withAndWithoutIdleRules(benchmark::State& state, const BenchGame& game, std::size_t idleRules,
                             std::size_t idsInEachSet, Work work) {
    using Clock = std::chrono::steady_clock;
    const RulesInStore emptiedAfterwards(game.matchingRules());
    RuleStore withIdle(game.matchingRules().begin(), game.matchingRules().end());
    const std::vector<WardrobeRule> idle = game.idleRules(idleRules, idsInEachSet);
    withIdle.insert(idle.begin(), idle.end());
    RuleStore base(game.matchingRules().begin(), game.matchingRules().end());
    const std::size_t rulesInStore = withIdle.size();

    double extraNanoseconds = 0;
    for (auto _ : state) {
        ruleStore().swap(withIdle);
        const Clock::time_point start = Clock::now();
        work();
        const Clock::time_point middle = Clock::now();
        ruleStore().swap(withIdle);
        ruleStore().swap(base);
        const Clock::time_point baseStart = Clock::now();
        work();
        const Clock::time_point end = Clock::now();
        ruleStore().swap(base);
        extraNanoseconds +=
            std::chrono::duration<double, std::nano>((middle - start) - (end - baseStart)).count();
    }
    if (idleRules > 0 && state.iterations() > 0)
        state.counters[extraPerRule] =
            extraNanoseconds / static_cast<double>(state.iterations()) / static_cast<double>(idleRules);
    state.SetLabel(std::to_string(rulesInStore) + " rules in the store");
}

void passWithRules(benchmark::State& state, const BenchGame& game, std::size_t idleRules) {
    withAndWithoutIdleRules(state, game, idleRules, idsPerSet, [] {
        applyWardrobe();
        benchmark::ClobberMemory();
    });
}

void walk(benchmark::State& state, const BenchGame& game, std::size_t idleRules,
          std::size_t idsInEachSet) {
    std::vector<Outfit> outfits;
    for (std::int32_t position = 0; position < static_cast<std::int32_t>(partySize); ++position)
        outfits.push_back(outfitOf(*partyMember(position)));
    withAndWithoutIdleRules(state, game, idleRules, idsInEachSet, [&outfits] {
        for (const Outfit& outfit : outfits) {
            const std::vector<PlannedLayer> layers = planLayers(outfit, ruleStore());
            benchmark::DoNotOptimize(layers.data());
        }
        benchmark::ClobberMemory();
    });
}

void walkWithRules(benchmark::State& state, const BenchGame& game, std::size_t idleRules) {
    walk(state, game, idleRules, idsPerSet);
}

void walkWithLongSets(benchmark::State& state, const BenchGame& game, std::size_t idleRules) {
    walk(state, game, idleRules, longIdsPerSet);
}

void visitRules(benchmark::State& state, const BenchGame& game, std::size_t idleRules) {
    withAndWithoutIdleRules(state, game, idleRules, idsPerSet, [] {
        for (std::size_t hero = 0; hero < partySize; ++hero) {
            std::int64_t sum = 0;
            for (const WardrobeRule& rule : ruleStore()) sum += rule.heroBattlerSets.front();
            benchmark::DoNotOptimize(sum);
        }
        benchmark::ClobberMemory();
    });
}

std::optional<double> perRule(const ResultCollector& results, const char* what,
                              std::size_t rules) {
    return results.counter(name(what, rules), extraPerRule);
}

std::string perRuleText(std::optional<double> nanoseconds) {
    return nanoseconds ? formatTime(*nanoseconds) + "/rule" : std::string("(not run)");
}

// At the largest store, the walk's cost per rule with long id sets over that with short ones.
Figure lookupsAtLargest(const ResultCollector& results) {
    const std::size_t rules = ruleCounts[std::size(ruleCounts) - 1];
    const auto shortSets = perRule(results, "walk", rules);
    const auto longSets = perRule(results, "walk_long_sets", rules);
    Figure figure;
    figure.name = "scaling, lookups (" + std::to_string(longIdsPerSet) + " ids against " +
                  std::to_string(idsPerSet) + ")";
    figure.goal = "<= " + formatRatio(longOverShortGoal);
    figure.measured = "walk " + perRuleText(longSets);
    figure.limit = "walk " + perRuleText(shortSets);
    if (shortSets && longSets && *shortSets > 0 && *longSets > 0) {
        figure.ratio = *longSets / *shortSets;
        figure.met = *figure.ratio <= longOverShortGoal;
    }
    return figure;
}

// The pass's cost per rule at the two largest sizes, the larger over the smaller.
Figure passSpread(const ResultCollector& results) {
    const std::size_t low = ruleCounts[std::size(ruleCounts) - 2];
    const std::size_t high = ruleCounts[std::size(ruleCounts) - 1];
    const auto lowCost = perRule(results, "pass", low), highCost = perRule(results, "pass", high);
    Figure figure;
    figure.name = "scaling linear (pass, " + std::to_string(low) + " and " + std::to_string(high) + ")";
    figure.goal = "<= " + formatRatio(passSpreadGoal);
    figure.measured = "pass " + perRuleText(highCost) + " at " + std::to_string(high);
    figure.limit = "pass " + perRuleText(lowCost) + " at " + std::to_string(low);
    if (lowCost && highCost && *lowCost > 0 && *highCost > 0) {
        figure.ratio = std::max(*lowCost, *highCost) / std::min(*lowCost, *highCost);
        figure.met = *figure.ratio <= passSpreadGoal;
    }
    return figure;
}

}  // namespace

void registerRuleScaling(Summary& summary, const BenchGame& game) {
    using Body = void (*)(benchmark::State&, const BenchGame&, std::size_t);
    const std::pair<const char*, Body> kinds[] = {
        {"pass", passWithRules}, {"walk", walkWithRules}, {"visit", visitRules}};
    for (const std::size_t rules : ruleCounts) {
        for (const auto& [what, body] : kinds) {
            benchmark::RegisterBenchmark(name(what, rules).c_str(),
                                         [&game, rules, body = body](benchmark::State& state) {
                                             body(state, game, rules);
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    const std::size_t largest = ruleCounts[std::size(ruleCounts) - 1];
    benchmark::RegisterBenchmark(name("walk_long_sets", largest).c_str(),
                                 [&game, largest](benchmark::State& state) {
                                     walkWithLongSets(state, game, largest);
                                 })
        ->Unit(benchmark::kMicrosecond);
    summary.add([](const ResultCollector& results) {
        std::vector<Figure> figures;
        for (const std::size_t rules : ruleCounts) {
            Figure figure;
            figure.name = "scaling, " + std::to_string(rules) + " idle rules";
            figure.measured = "pass " + perRuleText(perRule(results, "pass", rules)) +
                              (rules < passMeasurableFrom ? " (noise)" : "") + ", walk " +
                              perRuleText(perRule(results, "walk", rules));
            const auto walk = perRule(results, "walk", rules);
            const auto visit = perRule(results, "visit", rules);
            figure.limit = "visit " + perRuleText(visit);
            if (walk && visit && *visit > 0) figure.ratio = *walk / *visit;
            figures.push_back(std::move(figure));
        }
        figures.push_back(lookupsAtLargest(results));
        figures.push_back(passSpread(results));
        return figures;
    });
}

}  // namespace vestaro::bench
