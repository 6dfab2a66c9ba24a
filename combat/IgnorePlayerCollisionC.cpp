/*
 * Turns off collision between this object's collider and the main player's, in a single attempt.
 */
#include "combat/IgnorePlayerCollisionC.h"

#include "combat/GlobalConditionC.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

void IgnorePlayerCollisionC::Start() {
    StartCoroutine(IgnoreLater());
}

Routine IgnorePlayerCollisionC::IgnoreLater() {
    // mainPlayer is read after the wait, so a player registered meanwhile is still found.
    co_await Wait(0.2f);
    GameObject* player = GlobalConditionC::mainPlayer.get();
    if (!player) co_return;
    auto* mine = GetComponent<Collider>();
    auto* theirs = player->GetComponent<Collider>();
    if (mine && theirs) Physics::IgnoreCollision(theirs, mine);
}
