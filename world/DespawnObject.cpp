/*
 * Casts a ray through the view centre every frame from the camera found in Start, and on a click
 * hands a struck object tagged "AI" to QuorlSystem for removal.
 */
#include "world/DespawnObject.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "world/QuorlSystem.h"

using namespace engine;

namespace Quorl::Example {

void DespawnObject::Start() {
    cam = GetComponent<Camera>();
}

void DespawnObject::Update() {
    Camera* camera = cam.get();
    if (!camera) return;
    RaycastHit hit;
    // Viewport coordinates run from 0 to 1, so this is the centre at any resolution.
    if (!Physics::Raycast(camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f)), &hit, 15.0f)) return;
    if (!Input::GetMouseButtonDown(0)) return;
    GameObject* struck = hit.gameObject();
    if (struck && struck->CompareTag("AI")) RemoveObject(struck);
}

void DespawnObject::RemoveObject(GameObject* object) {
    if (QuorlSystem* system = QuorlSystem::Instance.get()) system->RemoveObject(object);
}

} // namespace Quorl::Example
