// HuntDirector: the danger of a mission run in the gameplay scene. The mission's creatures are drawn
// toward the hunter's area (the population's keep to where they were placed); in a survival run
// creatures arrive in waves of growing size around the player and every hunted animal that falls
// comes back through a respawner, so the run lasts until the player falls.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "levels/SurvivalSettings.h"

#include <string>

class HuntDirector final : public engine::Behaviour {
    KES_COMPONENT(HuntDirector, engine::Behaviour)
public:
    // The creature a wave brings, and the tag of the points the hunted animals come back at.
    engine::Ref<engine::GameObject> creatureTemplate;
    std::string animalSpawnTag = "AnimalSpawn";
    float roamTowardPlayer = 0.35f;
    SurvivalSettings survival;

    int wavesSent() const { return waves_; }
    int respawnsStarted() const { return respawns_; }
    // The size of wave `index` (0 first).
    int WaveSize(int index) const { return survival.firstWave + index * survival.waveGrowth; }

    void Update() override;

private:
    void DrawCreatures();
    void SendWave(engine::GameObject* player);
    void RespawnAnimals();

    float nextCheck_ = 0.0f;
    float nextWave_ = -1.0f;
    int waves_ = 0;
    int respawns_ = 0;
    size_t nextAnimal_ = 0;
};
