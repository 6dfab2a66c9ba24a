// ProjectileWall: what the projectile movers share: taking the bullet's hit effect, making the body
// kinematic, and ending a projectile on a wall (effect, explosion, removal).
#pragma once

namespace engine {
class Collider;
class GameObject;
} // namespace engine

class ProjectileWall {
public:
    static constexpr const char* kWallTag = "Wall";
    // Makes the rigid body kinematic and returns the bullet's hit-effect template (or null).
    static engine::GameObject* Prepare(engine::GameObject& projectile);
    // When `other` is a wall: shows `hitEffect`, explodes a bomb (when `explode`), removes the
    // projectile; returns whether it was a wall.
    static bool Hit(engine::GameObject& projectile, engine::Collider* other, engine::GameObject* hitEffect,
                    bool explode);
};
