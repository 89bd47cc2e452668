#include "rules/rule_store.h"

#include <gtest/gtest.h>

#include "print_rule.h"

#include <algorithm>
#include <vector>

namespace vestaro {
namespace {

std::vector<WardrobeRule> inStoreOrder(std::initializer_list<WardrobeRule> rules) {
    RuleStore store;
    for (const WardrobeRule& rule : rules) store.insert(rule);
    return {store.begin(), store.end()};
}

TEST(RuleStore, OrdersByLayerSlotPaintSetHeroSetsThenItems) {
    const WardrobeRule a{-1, 5, 9, {9}, {9}};
    const WardrobeRule b{0, 2, 9, {9}, {9}};   // armor
    const WardrobeRule c{0, 3, 4, {9}, {9}};   // helmet, lower set
    const WardrobeRule d{0, 3, 9, {1, 2}, {9}};
    const WardrobeRule e{0, 3, 9, {1, 3}, {9}};
    const WardrobeRule f{0, 3, 9, {2}, {1}};
    const WardrobeRule g{0, 3, 9, {2}, {1, 5}};
    const WardrobeRule h{3, 1, 0, {0}, {0}};
    EXPECT_EQ(inStoreOrder({h, g, f, e, d, c, b, a}),
              (std::vector<WardrobeRule>{a, b, c, d, e, f, g, h}));
}

TEST(RuleStore, IdSetsCompareAsAscendingSequences) {
    const struct {
        IdSet smaller;
        IdSet larger;
    } cases[] = {
        {{1, 2}, {1, 3}},     // first difference decides
        {{1, 9}, {2}},        // not by size or sum
        {{1}, {1, 2}},        // a set that runs out first is smaller
        {{-5, 100}, {0}},     // signed comparison
        {{0}, {0, 0 + 1}},
        {{1, 2, 3, 4}, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 5}},
    };
    for (const auto& c : cases) {
        const WardrobeRule small{0, 1, 1, c.smaller, {1}};
        const WardrobeRule large{0, 1, 1, c.larger, {1}};
        EXPECT_EQ(inStoreOrder({large, small}), (std::vector<WardrobeRule>{small, large}));
        const WardrobeRule smallItems{0, 1, 1, {1}, c.smaller};
        const WardrobeRule largeItems{0, 1, 1, {1}, c.larger};
        EXPECT_EQ(inStoreOrder({largeItems, smallItems}),
                  (std::vector<WardrobeRule>{smallItems, largeItems}));
    }
}

TEST(RuleStore, HoldsAnEqualRuleOnce) {
    RuleStore store;
    EXPECT_TRUE(store.insert({1, 2, 3, {4}, {5}}).second);
    EXPECT_FALSE(store.insert({1, 2, 3, {4}, {5}}).second);
    EXPECT_TRUE(store.insert({1, 2, 3, {4}, {5, 6}}).second);
    EXPECT_EQ(store.size(), 2u);
}

std::vector<WardrobeRule> walked(const RuleStore& store) {
    std::vector<WardrobeRule> rules;
    const RuleWalk& walk = store.walk();
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const RuleWalk::Rule step = walk[i];
        // The walk's own copy of the fields and ids is the held rule's.
        EXPECT_EQ(step.layer, step.rule->layer);
        EXPECT_EQ(step.slot, step.rule->slot);
        EXPECT_TRUE(std::ranges::equal(step.heroBattlerSets, step.rule->heroBattlerSets));
        EXPECT_TRUE(std::ranges::equal(step.itemIds, step.rule->itemIds));
        rules.push_back(*step.rule);
    }
    return rules;
}

// The pass walks the array the store makes; it must hold the store's rules, in order, after
// every change, and point at the rules the store holds (the tool links them to their lines).
TEST(RuleStore, TheWalkIsTheStoreInOrderAfterEveryChange) {
    const WardrobeRule a{-1, 5, 9, {9}, {9}}, b{0, 2, 9, {9}, {9}}, c{3, 1, 0, {0}, {0}};
    RuleStore store;
    EXPECT_EQ(store.walk().size(), 0u);
    const WardrobeRule* heldB = store.insert(b).first;
    store.insert(c);
    EXPECT_EQ(walked(store), (std::vector<WardrobeRule>{b, c}));
    store.insert(a);
    EXPECT_EQ(store.insert(b).first, heldB);
    EXPECT_EQ(walked(store), (std::vector<WardrobeRule>{a, b, c}));
    EXPECT_EQ(store.walk()[1].rule, heldB);

    const RuleStore copy = store;
    EXPECT_EQ(walked(copy), walked(store));
    EXPECT_NE(copy.walk()[1].rule, heldB);
    RuleStore emptied = store;
    emptied = RuleStore{};
    EXPECT_EQ(emptied.walk().size(), 0u);

    RuleStore other{c};
    store.swap(other);
    EXPECT_EQ(walked(store), (std::vector<WardrobeRule>{c}));
    EXPECT_EQ(other.walk()[1].rule, heldB);
    other.clear();
    EXPECT_EQ(other.walk().size(), 0u);
}

}  // namespace
}  // namespace vestaro
