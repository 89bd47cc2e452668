// The ordered set of rules that the wardrobe pass walks.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "rules/equip_slot.h"
#include "rules/wardrobe_rule.h"

namespace vestaro {

// The rules in store order as the wardrobe pass walks them: each rule's fields and id lists read
// from arrays that lie in walk order, so that the walk reads memory front to back where the
// ordered set's tree and the id lists' own arrays lie wherever they were made.
class RuleWalk {
public:
    struct Rule {
        std::int32_t layer = 0;
        EquipSlot slot = noSlot;
        std::span<const std::int32_t> heroBattlerSets;  // ascending
        std::span<const std::int32_t> itemIds;          // ascending
        const WardrobeRule* rule = nullptr;             // as the store holds it
    };

    explicit RuleWalk(const std::set<WardrobeRule>& rules);

    std::size_t size() const { return held_.size(); }
    Rule operator[](std::size_t i) const {
        const Step& step = steps_[i];
        const std::int32_t* ids = ids_.data();
        return {step.layer, step.slot, {ids + step.heroIds, ids + step.itemIds},
                {ids + step.itemIds, ids + steps_[i + 1].heroIds}, held_[i]};
    }

private:
    // A rule's hero battler sets start at heroIds, its items at itemIds and end where the next
    // rule's hero battler sets start; a last step ends the last rule's items.
    struct Step {
        std::int32_t layer = 0;
        EquipSlot slot = noSlot;
        std::size_t heroIds = 0;
        std::size_t itemIds = 0;
    };
    std::vector<Step> steps_;
    std::vector<std::int32_t> ids_;
    std::vector<const WardrobeRule*> held_;
};

// Ordered by layer, slot, paintBattlerSet, heroBattlerSets, itemIds; an equal rule is held once.
// Every held rule keeps its address for as long as the store holds it, so that what was told about
// a rule while loading (the tool's rule lines) stays linked to it.
class RuleStore {
public:
    using const_iterator = std::set<WardrobeRule>::const_iterator;

    RuleStore() = default;
    RuleStore(std::initializer_list<WardrobeRule> rules) : RuleStore(rules.begin(), rules.end()) {}
    template <typename Iterator>
    RuleStore(Iterator first, Iterator last) {
        for (; first != last; ++first) insert(*first);
    }
    // A copy holds its rules at addresses of its own.
    RuleStore(const RuleStore& other) : rules_(other.rules_) {}
    RuleStore& operator=(const RuleStore& other);
    RuleStore(RuleStore&&) noexcept = default;
    RuleStore& operator=(RuleStore&&) noexcept = default;

    // Adds the rule unless an equal one is held. Returns the held rule and whether it is new.
    std::pair<const WardrobeRule*, bool> insert(WardrobeRule rule);

    // The walk of the wardrobe pass, which walks every rule for every hero in every pass. Made on
    // the first call after a change (the plug-in makes it once it has loaded the rule file), so it
    // is not safe to call from two threads at once; valid until the next change.
    const RuleWalk& walk() const;

    bool contains(const WardrobeRule& rule) const { return rules_.contains(rule); }
    std::size_t size() const { return rules_.size(); }
    bool empty() const { return rules_.empty(); }
    void clear();
    void swap(RuleStore& other) noexcept;

    const_iterator begin() const { return rules_.begin(); }
    const_iterator end() const { return rules_.end(); }
    auto rbegin() const { return rules_.rbegin(); }
    auto rend() const { return rules_.rend(); }

    friend bool operator==(const RuleStore& a, const RuleStore& b) { return a.rules_ == b.rules_; }

private:
    std::set<WardrobeRule> rules_;
    mutable std::unique_ptr<const RuleWalk> walk_;  // null when stale
};

// The plug-in's one process-wide store, made at module load.
RuleStore& ruleStore();

}  // namespace vestaro
