/*
 * Counts colliders as they enter and leave, and recolours every renderer below it after each
 * change.
 */
#include "content/sandbox/SandboxTriggerZone.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Debug.h"

#include <algorithm>

using namespace engine;

namespace content {

void SandboxTriggerZone::Start() {
    Paint();
}

void SandboxTriggerZone::OnTriggerEnter(Collider* other) {
    ++entries;
    ++inside;
    Debug::Log("{} entered {}", other ? other->gameObject()->name : "?", gameObject()->name);
    Paint();
}

void SandboxTriggerZone::OnTriggerExit(Collider*) {
    // Clamped so that an exit without a counted entry cannot go negative, which would leave the
    // next visitor showing the idle colour.
    inside = std::max(0, inside - 1);
    Paint();
}

void SandboxTriggerZone::Paint() {
    for (auto* r : GetComponentsInChildren<MeshRenderer>(true))
        r->color = inside > 0 ? occupiedColor : idleColor;
}

} // namespace content
