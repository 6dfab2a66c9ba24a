/*
 * Finds the Rigidbody in Awake for the push in Start, which is skipped without one.
 */
#include "world/FairyMeteorAddForceDemo.h"

using namespace engine;

void FairyMeteorAddForceDemo::Awake() {
    rgbd = GetComponent<Rigidbody>();
}

void FairyMeteorAddForceDemo::Start() {
    if (rgbd) rgbd->AddForce(direction * float(strength), ForceMode::Force);
}
