// BulletChildGetDamageC: a projectile made by another projectile takes over its damage and its
// shooter's tag.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BulletChildGetDamageC final : public engine::Behaviour {
    KES_COMPONENT(BulletChildGetDamageC, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> master;

    void Start() override;
};
