#include "core/gear_left_bare.h"

#include "rules/equip_slot.h"

namespace vestaro::tool {

std::vector<BareGear> gearPaintedOnlyForOthers(std::int32_t battlerSet, const standin::Equipment& worn,
                                               const RuleStore& store) {
    std::vector<BareGear> bare;
    for (const EquipSlotRow<standin::Equipment>& slot : equipSlots<standin::Equipment>) {
        const std::int32_t item = worn.*slot.item;
        if (item == 0) continue;
        BareGear gear{slot.code, item, {}};
        bool paintsForHero = false;
        for (const WardrobeRule& rule : store) {
            if (rule.slot != slot.code || !rule.itemIds.contains(item)) continue;
            gear.rules.push_back(&rule);
            paintsForHero = paintsForHero || rule.heroBattlerSets.contains(battlerSet);
        }
        if (!gear.rules.empty() && !paintsForHero) bare.push_back(std::move(gear));
    }
    return bare;
}

}  // namespace vestaro::tool
