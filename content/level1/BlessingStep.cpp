/*
 * Buffs the tagged player through its status, then ends the step in the same call.
 */
#include "content/level1/BlessingStep.h"

#include "combat/StatusC.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"

using namespace engine;

namespace content {

void BlessingStep::Begin() {
    if (GameObject* player = GameObject::FindWithTag("Player"))
        if (auto* status = player->GetComponent<StatusC>()) {
            status->ApplyBuff(2, duration, magicDefence); // magic barrier
            status->ApplyBuff(4, duration, magicAttack);  // faith
            Debug::Log("The moon shrine blesses {}", player->name);
        }
    // Runs even when no player or status was found, so the event never stalls here.
    GoOn();
}

} // namespace content
