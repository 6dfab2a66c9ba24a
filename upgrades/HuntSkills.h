// HuntSkills: the skills the player bought, usable in the hunt. Each unlocked skill is used with
// keys 1 to 4 (or its HUD button): a bite that adds the skill's damagePercent, after which the
// skill cools down for its coolDownTime. A locked skill does nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "state/PlayerData.h"

#include <vector>

class HuntSkills final : public engine::Behaviour {
    KES_COMPONENT(HuntSkills, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The player record's skills, copied when the mission starts.
    std::vector<PlayerData::Player::Skill> skills;

    void Update() override;

    // Uses skill `index`; false when it is locked, cooling down, or the bite cannot start now.
    bool Use(int index);
    bool Locked(int index) const;
    // Seconds until skill `index` can be used again (0: ready).
    float CoolDownLeft(int index) const;
    int uses() const { return uses_; }

private:
    std::vector<float> readyAt_;
    int uses_ = 0;
};
