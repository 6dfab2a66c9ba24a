#include "content/models/Turntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

namespace content {

void Turntable::Update() {
    // Real time, so the model keeps turning while a popup slows the game clock.
    engine::Transform* t = transform();
    glm::vec3 euler = t->localEulerAngles();
    euler.y += degreesPerSecond * engine::Time::unscaledDeltaTime();
    t->SetLocalEulerAngles(euler);
}

} // namespace content
