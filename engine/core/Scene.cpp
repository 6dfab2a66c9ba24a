/*
 * Owns a scene's game objects in one vector, where each object knows its own slot. Release empties
 * the slot instead of shifting the rest, so readers skip nulls until Compact slides the survivors
 * down in order and rewrites their slots.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <cassert>

namespace engine {

Scene::Scene(std::string name, int buildIndex, Kind kind)
    : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& p : objects_)
        if (p && !p->transform()->parent()) out.push_back(p.get());
    return out;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& p : objects_)
        if (p) out.push_back(p.get());
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

// The caller becomes the owner; the object's scene_ and sceneSlot_ keep their old values here and
// are overwritten by the next Adopt.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    assert(object->scene_ == this && object->sceneSlot_ < objects_.size() &&
           objects_[object->sceneSlot_].get() == object);
    ++holes_;
    return std::move(objects_[object->sceneSlot_]);
}

void Scene::Compact(bool force) {
    // Unforced, it waits until at least an eighth of the slots are holes: with 80 slots, 9 holes
    // stay and 10 are closed.
    if (holes_ == 0 || (!force && holes_ * 8 < objects_.size())) return;
    size_t kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        if (kept != i) {
            objects_[kept] = std::move(objects_[i]);
            objects_[kept]->sceneSlot_ = kept;
        }
        ++kept;
    }
    objects_.resize(kept);
    holes_ = 0;
}

} // namespace engine
