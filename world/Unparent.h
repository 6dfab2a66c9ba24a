// Unparent: lifts its object out of its parent on the first frame and keeps it across scene loads
// for as long as the player it belongs to exists.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Unparent final : public engine::Behaviour {
    KES_COMPONENT(Unparent, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> player;

    void Start() override;
    void Update() override;
};
