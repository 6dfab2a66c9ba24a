/*
 * Pushes a body that lies too close to the player outward once, in Start, and leaves one already
 * at `clearance` or beyond untouched.
 */
#include "combat/FallenBody.h"

#include "engine/core/GameObject.h"
#include "engine/terrain/Terrain.h"

using namespace engine;

void FallenBody::Start() {
    GameObject* player = GameObject::FindWithTag(playerTag);
    if (!player) return;
    const Vector3 from = player->transform()->position();
    Vector3 at = transform()->position();
    Vector3 away = at - from;
    away.y = 0.0f;
    const float d = glm::length(away);
    if (d >= clearance) return;
    // Almost on top of the player there is no usable direction and dividing by `d` would blow up.
    away = d > 1e-3f ? away / d : player->transform()->forward();
    at = from + away * clearance;
    at.y = transform()->position().y;
    if (Terrain* terrain = Terrain::activeTerrain())
        at.y = terrain->GetPosition().y + terrain->SampleHeight(at);
    transform()->SetPosition(at);
}
