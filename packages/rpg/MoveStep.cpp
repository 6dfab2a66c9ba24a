/*
 * Finds the mover component on the chosen object and hands it the walk, passing this step so that
 * the mover can call GoOn on arrival.
 */
#include "packages/rpg/MoveStep.h"

#include "engine/platform/Debug.h"
#include "packages/rpg/ScriptedMover.h"

namespace rpg {

void MoveStep::Begin() {
    ScriptedMover* m = nullptr;
    if (mover)
        for (auto& c : mover->components())
            if ((m = dynamic_cast<ScriptedMover*>(c.get()))) break;
    if (!m) {
        engine::Debug::LogWarning("MoveStep {}: nothing to move", gameObject()->name);
        // Goes on at once, or the event would wait for an arrival that never comes.
        GoOn();
        return;
    }
    engine::Transform* look = lookAt.get();
    if (!look && lookAtPlayer)
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
            look = player->transform();
    m->StartScriptedMove(destination.get(), look, stopWhenReach, this);
}

} // namespace rpg
