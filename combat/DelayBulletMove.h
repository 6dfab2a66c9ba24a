// DelayBulletMove: a projectile that waits `delay` seconds before it flies straight, then lives for
// `duration` more; walls end it as they end a BulletShotC.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

class DelayBulletMove final : public engine::Behaviour {
    KES_COMPONENT(DelayBulletMove, engine::Behaviour)
public:
    float delay = 1.0f;
    float speed = 20.0f;
    engine::Vector3 relativeDirection{0.0f, 0.0f, 1.0f};
    float duration = 1.0f;
    std::string shooterTag = "Player";
    engine::Ref<engine::GameObject> hitEffect;

    bool moving() const { return moving_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine WaitThenFly();
    bool moving_ = false;
};
