#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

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

} // namespace engine
