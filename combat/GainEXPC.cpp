/*
 * Hands expGain to the tagged player's StatusC, where one grant may raise several levels.
 */
#include "combat/GainEXPC.h"

#include "combat/StatusC.h"
#include "engine/core/GameObject.h"

using namespace engine;

void GainEXPC::Start() {
    player = GameObject::FindWithTag("Player");
    if (!player) return;
    if (auto* status = player->GetComponent<StatusC>()) status->gainEXP(expGain);
}
