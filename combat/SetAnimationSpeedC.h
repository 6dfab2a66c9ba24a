// SetAnimationSpeedC: sets the playback speed of the listed legacy clips of a model, once.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class SetAnimationSpeedC final : public engine::Behaviour {
    KES_COMPONENT(SetAnimationSpeedC, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> model;
    std::vector<std::string> animations = std::vector<std::string>(1);
    float speed = 1.5f;

    void Start() override;
};
