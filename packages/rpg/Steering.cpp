/*
 * Stateless movement helpers that look up the object's components again on each call. Towards is
 * meant to be called each frame: with a usable agent it only refreshes speed and target, otherwise
 * it moves the object by one step itself and turns it through Face.
 */
#include "packages/rpg/Steering.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

#include <cmath>

using namespace engine;

namespace rpg {

float Steering::FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

void Steering::Face(GameObject& self, const Vector3& point) {
    Vector3 to = point - self.transform()->position();
    // With no horizontal offset atan2 would return 0 and snap the character to a fixed heading, so
    // the old one is kept.
    if (std::fabs(to.x) + std::fabs(to.z) < 1e-3f) return;
    // Yaw is measured from +z towards +x: an offset of (1, 0, 0) gives 90 degrees. Pitch and roll
    // are reset to zero.
    self.transform()->SetEulerAngles(Vector3(0.0f, std::atan2(to.x, to.z) * Mathf::Rad2Deg, 0.0f));
}

void Steering::Towards(GameObject& self, const Vector3& point, float speed, float dt, bool repath) {
    auto* agent = self.GetComponent<NavMeshAgent>();
    if (agent && agent->enabled() && agent->isOnNavMesh()) {
        agent->speed = speed;
        agent->SetIsStopped(false);
        if (repath || !agent->hasPath()) agent->SetDestination(point);
        return;
    }
    Vector3 to = point - self.transform()->position();
    to.y = 0.0f;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return;
    // Capped at the remaining distance so the point is never overshot: at speed 5 and dt 0.1 with
    // 0.3 left, the step is 0.3, not 0.5.
    const Vector3 step = to / distance * std::min(distance, speed * dt);
    if (auto* cc = self.GetComponent<CharacterController>())
        cc->Move(step + Vector3(0.0f, -9.8f * dt, 0.0f));
    else
        self.transform()->SetPosition(self.transform()->position() + step);
    Face(self, point);
}

void Steering::Stop(GameObject& self) {
    if (auto* agent = self.GetComponent<NavMeshAgent>(); agent && agent->isOnNavMesh()) {
        agent->ResetPath();
        agent->SetIsStopped(true);
    }
}

} // namespace rpg
