#include "rules/id_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace vestaro {
namespace {

constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

std::vector<std::int32_t> idsOf(const IdSet& set) { return {set.begin(), set.end()}; }

std::vector<std::int32_t> ascendingOnce(const std::vector<std::int32_t>& ids) {
    const std::set<std::int32_t> unique(ids.begin(), ids.end());
    return {unique.begin(), unique.end()};
}

// Every list of one to five ids drawn from values at both ends of the range, in every order and
// with every pattern of repeats: the short lists are sorted without branches, the longer ones go
// to the heap, and repeats can bring those back under the inline size.
TEST(IdSet, HoldsAnyListAscendingEachIdOnce) {
    const std::int32_t values[] = {lowest, -1, 0, 7, highest};
    std::vector<std::int32_t> ids;
    const auto check = [&](const auto& self, std::size_t length) -> void {
        if (ids.size() == length) {
            ASSERT_EQ(idsOf(IdSet(ids)), ascendingOnce(ids)) << ::testing::PrintToString(ids);
            return;
        }
        for (const std::int32_t value : values) {
            ids.push_back(value);
            self(self, length);
            ids.pop_back();
        }
    };
    for (std::size_t length = 0; length <= 5; ++length) check(check, length);
}

TEST(IdSet, LongListsOfManyOrRepeatedIds) {
    std::mt19937 random(11);
    for (const std::size_t length : {5u, 6u, 8u, 9u, 17u, 40u, 1000u}) {
        for (const std::int32_t spread : {2, 5, 1000}) {
            std::uniform_int_distribution<std::int32_t> id(-spread, spread);
            std::vector<std::int32_t> ids(length);
            for (std::int32_t& value : ids) value = id(random);
            EXPECT_EQ(idsOf(IdSet(ids)), ascendingOnce(ids)) << length << " ids within " << spread;
        }
    }
}

TEST(IdSet, CopiesAndMovesKeepTheIds) {
    const IdSet small{3, 1};
    const IdSet large{9, 8, 7, 6, 5, 4};
    for (const IdSet* original : {&small, &large}) {
        IdSet copy(*original);
        EXPECT_EQ(copy, *original);
        IdSet moved(std::move(copy));
        EXPECT_EQ(moved, *original);
        EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from set is empty, by design
        // Assignment across both kinds of storage, and onto itself.
        IdSet target = original == &small ? large : small;
        target = *original;
        EXPECT_EQ(target, *original);
        const IdSet& alias = target;
        target = alias;
        EXPECT_EQ(target, *original);
        target = std::move(moved);
        EXPECT_EQ(target, *original);
    }
}

TEST(IdSet, MembershipIsByValue) {
    const IdSet small{4, -2};
    const IdSet large{10, 20, 30, 40, 50};
    EXPECT_TRUE(contains(small, -2));
    EXPECT_FALSE(contains(small, 0));
    EXPECT_TRUE(contains(large, 50));
    EXPECT_FALSE(contains(large, 35));
    EXPECT_FALSE(contains(IdSet{}, 0));
}

}  // namespace
}  // namespace vestaro
