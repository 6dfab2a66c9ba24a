#include "content/level1/PersonalSpace.h"

#include "engine/core/GameObject.h"

using namespace engine;

namespace content {

void PersonalSpace::LateUpdate() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return;
    const Vector3 me = transform()->position(), them = player->transform()->position();
    Vector3 away = me - them;
    away.y = 0.0f;
    const float d = glm::length(away);
    if (d >= radius) return;
    // Straight on top of each other: step aside along the NPC's own right.
    const Vector3 dir = d > 1e-3f ? away / d : transform()->right();
    transform()->SetPosition(Vector3(them.x, me.y, them.z) + dir * radius);
}

} // namespace content
