// BulletShotC: moves a projectile straight along its own direction from its first frame, ends it
// after its lifetime, and on a wall shows the hit effect, explodes when the bullet is a bomb, and
// ends it. Hits on characters belong to the bullet beside it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

class BulletShotC final : public engine::Behaviour {
    KES_COMPONENT(BulletShotC, engine::Behaviour)
public:
    float Speed = 20.0f;
    engine::Vector3 relativeDirection{0.0f, 0.0f, 1.0f};
    float duration = 1.0f;
    std::string shooterTag = "Player";
    engine::Ref<engine::GameObject> hitEffect;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
