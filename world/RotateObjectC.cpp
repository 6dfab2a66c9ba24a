/*
 * Turns the object each frame by rates scaled with the frame time.
 */
#include "world/RotateObjectC.h"

#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

using namespace engine;

void RotateObjectC::Update() {
    transform()->Rotate(Vector3(rotateX, rotateY, rotateZ) * Time::deltaTime(), true);
}
