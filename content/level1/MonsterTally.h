// MonsterTally: on a Level1 monster: when it dies (its status sends "OnMonsterDown") the world's
// kill count goes up by one and a respawner is left behind, so the field fills again.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace content {

class MonsterTally final : public engine::Behaviour {
    KES_COMPONENT(MonsterTally, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    int eventId = 1;
    // The template a respawner brings back after `respawnDelay` seconds; empty: it stays down.
    std::string respawnTemplate;
    float respawnDelay = 25.0f;

    void OnMonsterDown();
};

} // namespace content
