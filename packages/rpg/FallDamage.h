// FallDamage: the player controller's fall settings. A landing after more than `minSurviveFall`
// seconds in the air, more than `surviveHeight` below the last ground, costs
// (air time - minSurviveFall / 2) * damageForSeconds percent of the maximum health.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"

namespace rpg {

struct FallDamage {
    bool enable = false;
    float minSurviveFall = 0.45f;
    int damageForSeconds = 30;
    engine::Ref<engine::CharacterController> controller;
    float surviveHeight = 0.3f;
    engine::Ref<engine::GameObject> hitEffect;

    // The percentage a landing costs, or 0 when it is harmless.
    int DamageFor(float airTime, float drop) const {
        if (!enable || airTime <= minSurviveFall || drop <= surviveHeight) return 0;
        return int((airTime - minSurviveFall * 0.5f) * float(damageForSeconds));
    }
};

} // namespace rpg
