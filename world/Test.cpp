/*
 * Spawns a short-lived copy of the template on each press of Space.
 */
#include "world/Test.h"

#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"

using namespace engine;

void Test::Update() {
    if (!Input::GetKeyDown(KeyCode::Space) || !testObject) return;
    // Upper bounds are exclusive: x is -20 to 19, y -15 to 14, z 0 to 29.
    const int a = Random::Range(-20, 20);
    const int b = Random::Range(-15, 15);
    const int c = Random::Range(0, 30);
    GameObject* copy =
        Instantiate(testObject.get(), Vector3(float(a), float(b), float(c)), Quaternion(1, 0, 0, 0));
    if (copy) Destroy(copy, 5.0f);
}
