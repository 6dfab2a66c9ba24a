// BulletSetParentC: a projectile that stays with the character that fired it (a slash, an aura):
// it becomes the shooter's child at the shooter's depth, lives for `duration`, and unless it
// penetrates, a wall ends it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BulletSetParentC final : public engine::Behaviour {
    KES_COMPONENT(BulletSetParentC, engine::Behaviour)
public:
    float duration = 1.0f;
    bool penetrate = false;
    bool setRotation = false;
    // Euler angles in degrees.
    engine::Vector3 rotationSetTo{0.0f};

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Ref<engine::GameObject> hitEffect;
};
