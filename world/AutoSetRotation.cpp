/*
 * Applies rotationSet in Start only, so later rotations are not overwritten here.
 */
#include "world/AutoSetRotation.h"

using namespace engine;

void AutoSetRotation::Start() {
    transform()->SetEulerAngles(rotationSet);
}
