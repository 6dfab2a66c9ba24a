// QuorlMouseLook: smoothed mouse look: the camera turns up and down, the walker's body (or the
// camera itself, without a body) left and right.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Quorl::Example::Player {

class QuorlMouseLook final : public engine::Behaviour {
    KES_COMPONENT(QuorlMouseLook, engine::Behaviour)
public:
    engine::Vector2 clampInDegrees{360.0f, 180.0f};
    bool lockCursor = false;
    engine::Vector2 sensitivity{0.5f, 0.5f};
    engine::Vector2 smoothing{3.0f, 3.0f};
    engine::Vector2 targetDirection{0.0f};
    engine::Vector2 targetCharacterDirection{0.0f};
    engine::Ref<engine::GameObject> characterBody;

    void Start() override;
    void Update() override;

    engine::Vector2 mouseAbsolute() const { return _mouseAbsolute; }

private:
    engine::Vector2 _mouseAbsolute{0.0f};
    engine::Vector2 _smoothMouse{0.0f};
};

} // namespace Quorl::Example::Player
