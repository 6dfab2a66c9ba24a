/*
 * Pushes target, or the object's own Rigidbody when target is unset; without either, nothing
 * happens.
 */
#include "world/AutoAddForce.h"

using namespace engine;

void AutoAddForce::Start() {
    if (!target) target = GetComponent<Rigidbody>();
    if (target) target->AddForce(transform()->TransformDirection(direction) * force, ForceMode::Force);
}
