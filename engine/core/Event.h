// Event<Args...>: a list of handlers identified by target object and member function.
// Raising walks the list as it was when the raise began, so a handler may unsubscribe itself;
// handlers whose target has been destroyed are skipped.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    template <class T> void Subscribe(T* target, void (T::*method)(Args...)) {
        handlers_.push_back(Handler{Ref<Object>(target), true, KeyOf(method),
                                    [method](Object* o, Args... a) { (static_cast<T*>(o)->*method)(a...); }});
    }
    template <class T> void Unsubscribe(T* target, void (T::*method)(Args...)) {
        Remove(target ? target->handle() : Handle{}, KeyOf(method));
    }
    // A handler without a target object, identified by `key` (any stable, unique text).
    void Subscribe(const std::string& key, std::function<void(Args...)> fn) {
        handlers_.push_back(Handler{Ref<Object>(), false, key, [fn](Object*, Args... a) { fn(a...); }});
    }
    void Unsubscribe(const std::string& key) { Remove(Handle{}, key); }

    void Invoke(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) {
            if (h.hasTarget) {
                Object* target = h.target.get();
                if (!target) continue;
                h.call(target, args...);
            } else {
                h.call(nullptr, args...);
            }
        }
    }

    // Number of subscriptions, including those whose target has since been destroyed.
    size_t count() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

    // Targets of the subscriptions, for tools and state dumps.
    std::vector<Object*> targets() const {
        std::vector<Object*> out;
        for (auto& h : handlers_)
            out.push_back(h.target.get());
        return out;
    }

private:
    struct Handler {
        Ref<Object> target;
        bool hasTarget;
        std::string key;
        std::function<void(Object*, Args...)> call;
    };

    template <class M> static std::string KeyOf(M method) {
        std::string key(typeid(M).name());
        key.push_back('#');
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }

    void Remove(Handle target, const std::string& key) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->key == key && it->target.handle() == target) {
                handlers_.erase(it);
                return;
            }
        }
    }

    std::vector<Handler> handlers_;
};

} // namespace engine
