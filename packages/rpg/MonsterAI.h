// MonsterAI: a monster that notices the player or a companion within its notice radius, chases it
// on the navmesh, attacks through its attack component when in reach, gives up beyond the lose
// radius, holds while its status is frozen, and dies through its status (nothing else to do then).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rpg {

class MonsterAI final : public engine::Behaviour {
    KES_COMPONENT(MonsterAI, engine::Behaviour)
public:
    enum class Mode { Idle, Chase, Attack, Held };

    float noticeRadius = 14.0f;
    float loseRadius = 24.0f;
    float attackRange = 2.2f;
    float chaseSpeed = 3.5f;

    Mode mode() const { return mode_; }
    engine::GameObject* target() const { return target_.get(); }

    void Update() override;

private:
    engine::GameObject* FindTarget() const;

    engine::Ref<engine::GameObject> target_;
    Mode mode_ = Mode::Idle;
    float nextRepath_ = 0.0f;
};

} // namespace rpg
