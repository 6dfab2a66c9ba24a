// Steering: moving an AI character towards a point, on its navmesh agent when it has one on the
// mesh, else straight (through its character controller when it has one), turning to face the way.
#pragma once

#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace rpg {

class Steering {
public:
    // One frame of movement at `speed`; `repath` asks the agent for a new path.
    static void Towards(engine::GameObject& self, const engine::Vector3& point, float speed, float dt,
                        bool repath);
    static void Stop(engine::GameObject& self);
    // Turns to face `point` on the ground plane.
    static void Face(engine::GameObject& self, const engine::Vector3& point);
    // Distance on the ground plane.
    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);
};

} // namespace rpg
