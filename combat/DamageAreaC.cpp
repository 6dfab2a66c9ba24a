/*
 * Passes damage to the StatusC on an entering collider tagged Player, ignoring other contacts.
 */
#include "combat/DamageAreaC.h"

#include "combat/StatusC.h"
#include "engine/physics/Collider.h"

using namespace engine;

void DamageAreaC::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (auto* status = other->GetComponent<StatusC>()) status->OnDamage(damage, 0);
}
