/*
 * Refreshes a list of tagged objects on a timer, then each frame compares their heights with the
 * water surface. Remembered state per object tells going in from wading on.
 */
#include "content/effects/SplashWatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"

using namespace engine;

namespace content {

void SplashWatcher::Update() {
    if (Time::time() >= nextLook_) {
        nextLook_ = Time::time() + lookEvery;
        watched_.clear();
        for (const char* tag : {"Player", "Enemy"})
            for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
                watched_.push_back(go);
    }
    const float surface = transform()->position().y;
    for (const Ref<GameObject>& ref : watched_) {
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        const glm::vec3 at = go->transform()->position();
        // Keyed by instance ID, so it outlives the clearing of watched_. A new entry starts with
        // under false, so an object first seen below the surface counts as entering.
        Wader& w = state_[uint32_t(go->GetInstanceID())];
        const bool under = at.y < surface - 0.05f;
        const glm::vec2 flat(at.x, at.z);
        const bool entering = under && !w.under;
        const bool striding = under && w.under && glm::distance(flat, w.lastSplash) >= strideMetres;
        w.under = under;
        if (!entering && !striding) continue;
        w.lastSplash = flat;
        ++splashes_;
        if (splash) Instantiate(splash.get(), glm::vec3(at.x, surface, at.z), Quaternion(1, 0, 0, 0));
    }
}

} // namespace content
