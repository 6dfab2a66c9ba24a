/*
 * Keeps a shared list of lights, which the constructors add to and the destructor removes from, so
 * that sun() can pick one on demand by scanning for lights whose object is active in a running
 * scene.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& registry() {
    static std::vector<Light*> r;
    return r;
}
} // namespace

Light::Light() {
    registry().push_back(this);
}
Light::Light(const Light& other)
    : Behaviour(other), color(other.color), intensity(other.intensity), shadows(other.shadows),
      shadowStrength(other.shadowStrength) {
    registry().push_back(this);
}
Light::~Light() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

glm::vec3 Light::direction() const {
    return glm::normalize(transform()->forward());
}

Light* Light::sun() {
    Light* best = nullptr;
    for (Light* l : registry()) {
        GameObject* go = l->gameObject();
        if (!go || !l->enabled() || !go->activeInHierarchy() || !go->scene() || !go->scene()->isRuntime())
            continue;
        // The strict comparison lets the earliest registered light win a tie; the first candidate
        // is taken even at intensity 0.
        if (!best || l->intensity > best->intensity) best = l;
    }
    return best;
}

} // namespace engine
