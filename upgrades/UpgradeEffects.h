// UpgradeEffects: what the bought attributes do in the hunt. Speed upgrades pay less with every
// purchase and never pass their cap; defence takes its share off every strike, up to its cap.
#pragma once

#include <algorithm>
#include <cmath>

// Where the upgrades stop paying (the designer's hunt data).
struct UpgradeLimits {
    // Largest share the speed upgrades add to movement and attack speed (approached, never passed).
    float speedBonusCap = 0.6f;
    float attackSpeedBonusCap = 0.8f;
    // Largest share of a strike that defence takes off.
    float defenceCap = 0.75f;
};

class UpgradeEffects {
public:
    // The share added to a speed by `bought` (the player record's sum of speed purchases):
    // nearly all of it at first, approaching `cap` and never passing it.
    static float SpeedBonus(float bought, float cap) {
        if (bought <= 0.0f || cap <= 0.0f) return 0.0f;
        return cap * (1.0f - std::exp(-bought / cap));
    }
    // The share of each strike that defence takes off.
    static float DefenceShare(float defence, float cap) {
        return std::clamp(defence, 0.0f, std::max(cap, 0.0f));
    }
};
