// DespawnObject: on the camera, a left click removes the population object ("AI") at the centre
// of the view within 15 units.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Quorl::Example {

class DespawnObject final : public engine::Behaviour {
    KES_COMPONENT(DespawnObject, engine::Behaviour)
public:
    void Start() override;
    void Update() override;
    void RemoveObject(engine::GameObject* object);

private:
    engine::Ref<engine::Camera> cam;
};

} // namespace Quorl::Example
