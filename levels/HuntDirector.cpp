/*
 * Once a second, brings danger to the running mission: sets how strongly creatures roam toward the
 * player and, in a survival run whose mission text is closed, sends waves and refills the hunted
 * animals. Update does the gating and the other methods act on what they find in the scene at that
 * moment, so little state is kept beyond timers and counters. The run itself comes from the live
 * GamePlay and the animal list from EventHandlerMaps; without either, that part does nothing.
 */
#include "levels/HuntDirector.h"

#include "combat/RespawnMonsterC.h"
#include "combat/StatusC.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/terrain/Terrain.h"
#include "levels/EventHandlerMaps.h"
#include "levels/GamePlay.h"
#include "packages/creature/CreatureAI.h"
#include "world/PreyAI.h"
#include "world/QuorlSystem.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// An object without a StatusC counts as living.
bool Living(Component* c) {
    auto* status = c->GetComponent<StatusC>();
    return !status || !status->isDead();
}

} // namespace

void HuntDirector::Update() {
    const float now = Time::time();
    if (now < nextCheck_) return;
    nextCheck_ = now + 1.0f;
    GamePlay* game = GamePlay::Registered();
    if (!game || game->runEnded) return;
    DrawCreatures();
    // The hunt begins when the mission text is closed.
    const bool hunting = game->DailogCanvas && !game->DailogCanvas->activeInHierarchy();
    if (!hunting || !game->IsSurvival() || !game->player) return;
    // A negative nextWave_ means no wave was scheduled yet, so the first comes at the first check
    // after the hunt begins, not after a full interval.
    if (nextWave_ < 0.0f) nextWave_ = now;
    if (now >= nextWave_) {
        SendWave(game->player.get());
        nextWave_ = now + survival.waveInterval;
    }
    RespawnAnimals();
}

void HuntDirector::DrawCreatures() {
    // The population's creatures keep to where the population placed them.
    for (auto* creature : FindObjectsOfType<creature::CreatureAI>())
        if (creature->roamTowardPlayer <= 0.0f && !Quorl::QuorlSystem::IsPopulation(creature->gameObject()))
            creature->roamTowardPlayer = roamTowardPlayer;
}

void HuntDirector::SendWave(GameObject* player) {
    if (!creatureTemplate) return;
    int alive = 0;
    // The population's creatures count toward the cap too.
    for (auto* creature : FindObjectsOfType<creature::CreatureAI>())
        alive += Living(creature);
    // With the default settings wave 2 asks for 2 + 2 * 1 = 4; if 10 already live, only 12 - 10 =
    // 2 come. At or over the cap the count is zero or negative and the loop is skipped, yet the
    // wave number still advances.
    const int count = std::min(WaveSize(waves_), survival.maxCreatures - alive);
    ++waves_;
    const Vector3 centre = player->transform()->position();
    Terrain* terrain = Terrain::activeTerrain();
    for (int i = 0; i < count; ++i) {
        const float angle = Random::Range(0.0f, 6.2831853f);
        Vector3 at = centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * survival.spawnDistance;
        // The sampled height is relative to the terrain object, so its own height is added.
        // Without a terrain the wave arrives at the player's height.
        if (terrain) at.y = terrain->SampleHeight(at) + terrain->transform()->position().y;
        GameObject* creature = Instantiate(creatureTemplate.get(), at, Quaternion(1, 0, 0, 0));
        if (auto* ai = creature ? creature->GetComponent<creature::CreatureAI>() : nullptr)
            ai->roamTowardPlayer = roamTowardPlayer;
    }
}

void HuntDirector::RespawnAnimals() {
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    Missions* mission = levels ? levels->ActiveMission() : nullptr;
    if (!mission || mission->animals.empty()) return;
    size_t present = FindObjectsOfType<RespawnMonsterC>().size();
    // The population's wildlife is no mission's animal.
    for (auto* prey : FindObjectsOfType<PreyAI>())
        present += Living(prey) && !Quorl::QuorlSystem::IsPopulation(prey->gameObject());
    // A respawner still in the scene stands for its animal, so the animal is not ordered twice.
    // With 5 animals listed, 3 living and 1 respawner, present is 4 and one more is created.
    for (; present < mission->animals.size(); ++present) {
        // nextAnimal_ carries over between checks, so the species take turns through the list. One
        // without a resource uses up its turn and a place in this check; the next check goes on
        // with the following entry.
        const std::string& species = mission->animals[nextAnimal_++ % mission->animals.size()].animals;
        if (!Resources::Has(species)) continue;
        GameObject* spawner = GameObject::Create("Respawn " + species);
        auto* respawn = spawner->AddComponent<RespawnMonsterC>();
        respawn->enemy = Resources::Load(species);
        respawn->pointName = animalSpawnTag;
        respawn->delay = survival.respawnDelay;
        ++respawns_;
    }
}
