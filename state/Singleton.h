// Singleton<T>: the holder through which single-instance managers are reached.
// The first live instance wins; a later copy (e.g. from a reloaded scene) destroys its own object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"

template <class T> class Singleton : public engine::Behaviour {
public:
    // Survive scene loads (scene setting).
    bool dontDestroy = false;

    // The registered instance; else the first active one in the loaded scenes; else a new object
    // named after T carrying a bare T.
    static T* Instance() {
        if (T* live = m_instance.get()) return live;
        if (T* found = engine::FindObjectOfType<T>()) {
            m_instance = found;
            return found;
        }
        engine::GameObject* go = engine::GameObject::Create(T::StaticTypeName());
        T* created = go->template AddComponent<T>();
        m_instance = created;
        return created;
    }

    // True when this component is the registered instance.
    bool IsRegisteredInstance() const { return m_instance.get() == static_cast<const T*>(this); }

    // Derived classes with a creation step of their own call this first.
    void Awake() override {
        T* live = m_instance.get();
        if (live && live != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
            return;
        }
        m_instance = static_cast<T*>(this);
        if (dontDestroy) {
            transform()->SetParent(nullptr, true);
            engine::DontDestroyOnLoad(gameObject());
        }
    }

protected:
    static inline engine::Ref<T> m_instance;
};
