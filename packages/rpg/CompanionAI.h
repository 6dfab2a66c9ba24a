// CompanionAI: a companion that follows its master and joins in on what the master fights: the
// character the master struck last, or a monster that has the master or the companion as its
// target. It holds while frozen; when its master is gone it dies through its status.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rpg {

class CompanionAI final : public engine::Behaviour {
    KES_COMPONENT(CompanionAI, engine::Behaviour)
public:
    engine::Ref<engine::Transform> master;
    // Keeps about this far from the master when there is nothing to fight.
    float followDistance = 2.5f;
    // Fights only this near the master.
    float guardRadius = 12.0f;
    float attackRange = 2.2f;
    float speed = 5.5f;

    engine::GameObject* target() const { return target_.get(); }

    void Update() override;

private:
    engine::GameObject* ChooseTarget() const;

    engine::Ref<engine::GameObject> target_;
    float nextRepath_ = 0.0f;
};

} // namespace rpg
