// Creating, copying, destroying and finding objects.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace engine {

// Deep-copies `original` and its descendants: every component's fields are copied and every
// reference into the original hierarchy is redirected to the copy. The copy is named after the
// original with a "(Clone)" suffix.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T> T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? static_cast<T*>(copy->components()[IndexOfComponent(original)].get()) : nullptr;
}
template <class T>
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return copy ? static_cast<T*>(copy->components()[IndexOfComponent(original)].get()) : nullptr;
}
size_t IndexOfComponent(const Component* component);

// Destroys a game object (with its descendants) or a component at the end of the frame, or once
// `delaySeconds` of scaled time have passed.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Moves the root of `object`'s hierarchy into the scene that survives loads.
void DontDestroyOnLoad(Object* object);

// Every component of type T on active objects of the loaded scenes: the active scene first, then
// the scene of objects that survive loads, each in creation order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T> T* FindObjectOfType(bool includeInactive = false);

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::ForEachLoadedObject([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return true;
        for (T* c : go.GetComponents<T>())
            out.push_back(c);
        return true;
    });
    return out;
}

template <class T> T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachLoadedObject([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return true;
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

} // namespace engine
