// GameObject: a named, tagged node of a scene that owns its components; its Transform comes first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // Creates an object in the scene being built, else in the active scene.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Finds an active object by name, or by a path such as "Canvas/TopPanel/btnStore".
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    ~GameObject() override;
    const char* GetTypeName() const override { return "GameObject"; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // Destroyed at the end of this frame (the lookups by type skip it already).
    bool isBeingDestroyed() const { return destroyQueued_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Null when refused (a second Transform); the refused component is gone already.
        return Attach(std::move(component)) ? raw : nullptr;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = ComponentCast<T>(c.get())) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = ComponentCast<T>(c.get())) out.push_back(p);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](GameObject& go) {
            for (T* c : go.GetComponents<T>())
                out.push_back(c);
            return true;
        });
        return out;
    }
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method registered under `method` on every component that has it (active objects only).
    void SendMessage(const std::string& method, const std::any& arg = {}) const;
    // Same, on this object and all its active descendants.
    void BroadcastMessage(const std::string& method, const std::any& arg = {}) const;

    // Walks this object and its descendants depth-first; `visit` returns false to stop.
    template <class F> void VisitSubtree(bool includeInactive, F&& visit) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Instantiator;
    GameObject(const std::string& name, Scene* scene);
    GameObject(const GameObject& other); // used by Instantiate only
    // False (and the component destroyed) when the object refuses it.
    bool Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    size_t sceneSlot_ = 0; // index in scene_->objects_
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
};

// Finds an object by its path from a root ("Canvas/TopPanel/btnStore") in the loaded scenes.
GameObject* FindByPath(const std::string& path, bool includeInactive);

namespace detail {
// Calls `visit` for each object of the loaded scenes in search order; it returns false to stop.
void ForEachLoadedObject(const std::function<bool(GameObject&)>& visit);
} // namespace detail

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class F> void GameObject::VisitSubtree(bool includeInactive, F&& visit) const {
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (!visit(const_cast<GameObject&>(*go))) return;
        for (int i = go->transform_->childCount() - 1; i >= 0; --i)
            stack.push_back(go->transform_->GetChild(i)->gameObject());
    }
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
