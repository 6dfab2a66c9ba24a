/*
 * Moves the object at a constant velocity that is negated whenever an accumulated timer reaches
 * the duration.
 */
#include "world/UpDownObjectC.h"

#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

using namespace engine;

void UpDownObjectC::Update() {
    const float dt = Time::deltaTime();
    transform()->Translate(Vector3(moveX, moveY, moveZ) * dt, true);
    // The reversing update still moves but adds no time: with duration 1 and dt 0.25, each leg
    // takes five updates.
    if (wait >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0.0f;
    } else {
        wait += dt;
    }
}
