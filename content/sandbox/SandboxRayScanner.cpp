/*
 * Advances a heading each frame, casts one ray from 2 units above its own position, and stretches
 * the beam and places the marker from the result.
 */
#include "content/sandbox/SandboxRayScanner.h"

#include "engine/core/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"

using namespace engine;

namespace content {

void SandboxRayScanner::Update() {
    angle_ = Mathf::Repeat(angle_ + degreesPerSecond * Time::deltaTime(), 360.0f);
    Quaternion aim = Mathf::Euler(Vector3(tilt, angle_, 0.0f));
    Vector3 origin = transform()->position() + Vector3(0, 2.0f, 0);
    Vector3 dir = aim * Vector3(0, 0, 1);
    RaycastHit hit;
    bool found = Physics::Raycast(origin, dir, &hit, range);
    float length = found ? hit.distance : range;
    lastHit = found && hit.gameObject() ? hit.gameObject()->name : "";
    if (Transform* b = beam.get()) {
        // The beam is centred halfway along the ray and scaled by its whole length: a hit at 10
        // puts it 5 out with a z scale of 10.
        b->SetPositionAndRotation(origin + dir * (length * 0.5f), aim);
        b->SetLocalScale(Vector3(0.08f, 0.08f, length));
    }
    if (Transform* m = marker.get()) {
        m->gameObject()->SetActive(found);
        if (found) m->SetPosition(hit.point);
    }
}

} // namespace content
