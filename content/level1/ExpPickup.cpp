/*
 * Reacts once to a collider whose root object is tagged "Player", releases the reward for one
 * second and destroys the orb.
 */
#include "content/level1/ExpPickup.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/Objects.h"

using namespace engine;

namespace content {

void ExpPickup::OnTriggerEnter(Collider* other) {
    if (taken_ || !other || !other->transform()->root()->gameObject()->CompareTag("Player")) return;
    taken_ = true;
    if (GameObject* r = reward.get()) {
        // Detached first, keeping its world position, because destroying the orb would destroy its
        // children too.
        r->transform()->SetParent(nullptr, true);
        r->SetActive(true);
        Destroy(r, 1.0f);
    }
    Destroy(gameObject());
}

} // namespace content
