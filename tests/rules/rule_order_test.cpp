#include "rules/rule_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "print_rule.h"
#include "rules/rule_store.h"

namespace vestaro {
namespace {

struct Spread {
    std::int32_t lowLayer, highLayer;
    std::int32_t lowPaint, highPaint;
    std::int32_t lowHeroSet, highHeroSet;
};

// Rules drawn from small ranges, so that many agree in their first fields and only their id sets
// tell them apart; some repeat, and some have an empty hero set list.
RuleBatch randomBatch(std::size_t count, const Spread& spread, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> layer(spread.lowLayer, spread.highLayer);
    std::uniform_int_distribution<std::int32_t> slot(1, 5);
    std::uniform_int_distribution<std::int32_t> paint(spread.lowPaint, spread.highPaint);
    std::uniform_int_distribution<std::int32_t> heroSet(spread.lowHeroSet, spread.highHeroSet);
    std::uniform_int_distribution<std::int32_t> item(0, 3);
    std::uniform_int_distribution<std::size_t> idCount(0, 3);
    RuleBatch batch;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::int32_t> heroSets(idCount(random));
        for (std::int32_t& id : heroSets) id = heroSet(random);
        std::vector<std::int32_t> items(idCount(random) + 1);
        for (std::int32_t& id : items) id = item(random);
        batch.push_back({layer(random), slot(random), paint(random), IdSet(heroSets), IdSet(items)});
    }
    return batch;
}

constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

// The sizes straddle the point where the radix sort takes over; the spreads give a key of all four
// fields, one without the hero set (too wide to fit beside the others), and none (the integer
// fields alone are too wide).
TEST(StoreOrder, SortsAsTheRulesCompare) {
    const Spread spreads[] = {
        {-2, 2, 0, 3, 0, 3},
        {lowest, highest, 0, 1 << 20, lowest, highest},
        {lowest, highest, lowest, highest, 0, 3},
    };
    for (const Spread& spread : spreads) {
        for (const std::size_t count : {0u, 1u, 2u, 255u, 256u, 5000u}) {
            const RuleBatch batch = randomBatch(count, spread, static_cast<unsigned>(count));
            const std::vector<std::size_t> order = storeOrder(batch);
            ASSERT_EQ(order.size(), count);
            std::vector<std::size_t> positions = order;
            std::sort(positions.begin(), positions.end());
            for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(positions[i], i) << "not a permutation";
            for (std::size_t i = 1; i < count; ++i)
                ASSERT_FALSE(batch[order[i]] < batch[order[i - 1]])
                    << count << " rules, place " << i << ": " << ::testing::PrintToString(batch[order[i]]);
        }
    }
}

TEST(RuleStore, ABatchMergesIntoWhatIsHeldEachRuleOnce) {
    const Spread spread{-2, 2, 0, 3, 0, 3};
    RuleStore store;
    std::set<WardrobeRule> expected;
    for (unsigned round = 0; round < 3; ++round) {
        RuleBatch batch = randomBatch(3000, spread, 100 + round);
        for (std::size_t i = 0; i < batch.size(); ++i) expected.insert(batch[i]);
        store.insertAll(std::move(batch));
        EXPECT_TRUE(batch.empty());
        ASSERT_EQ(std::vector<WardrobeRule>(store.begin(), store.end()),
                  std::vector<WardrobeRule>(expected.begin(), expected.end()))
            << "after round " << round;
    }
}

}  // namespace
}  // namespace vestaro
