// RespawnMonsterC: after a delay, creates a creature at a random spawn point (offset into the
// positive x and z quarter) and removes itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

class RespawnMonsterC final : public engine::Behaviour {
    KES_COMPONENT(RespawnMonsterC, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> enemy;
    std::string pointName = "SpawnPoint";
    float delay = 3.0f;
    float randomPoint = 10.0f;

    void Start() override;
    engine::Routine Respawn(engine::Ref<engine::Transform> point);
};
