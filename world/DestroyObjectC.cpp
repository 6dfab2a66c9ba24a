/*
 * Reads duration once, in Start, to schedule the delayed destruction.
 */
#include "world/DestroyObjectC.h"

#include "engine/runtime/Objects.h"

using namespace engine;

void DestroyObjectC::Start() {
    Destroy(gameObject(), duration);
}
