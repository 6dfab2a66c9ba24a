/*
 * Banks frame time in `wait_` and pays it out as mana through the StatusC beside it.
 */
#include "combat/ManaRegen.h"

#include "combat/StatusC.h"
#include "engine/runtime/Time.h"

using namespace engine;

void ManaRegen::Update() {
    auto* status = GetComponent<StatusC>();
    if (!status || status->isDead() || interval <= 0.0f) return;
    if (status->mana >= status->totalMaxMana) {
        wait_ = 0.0f;
        return;
    }
    wait_ += Time::deltaTime();
    // A long frame pays several times: at interval 1, 2.3 banked gives two heals and keeps 0.3.
    while (wait_ >= interval) {
        wait_ -= interval;
        status->Heal(0, amount);
    }
}
