// Ref<T>: a non-owning, generational reference to an engine object that reads as null once the
// object is destroyed. Copies made while a clone is in progress point into the clone.
#pragma once

#include "engine/core/Object.h"

#include <cassert>
#include <cstddef>
#include <type_traits>

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
    Ref(const Ref& other) : handle_(CloneContext::Remap(other.handle_)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(CloneContext::Remap(other.handle())) {}
    Ref& operator=(const Ref& other) {
        handle_ = CloneContext::Remap(other.handle_);
        return *this;
    }
    Ref& operator=(T* object) {
        handle_ = object ? static_cast<const Object*>(object)->handle() : Handle{};
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        handle_ = Handle{};
        return *this;
    }

    T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced a null or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    Handle handle() const { return handle_; }
    // True when the reference was never set (as opposed to set and then destroyed).
    bool IsUnset() const { return handle_.IsNull(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    // Exact match for plain pointers, else `ref == ptr` is ambiguous with the built-in pointer compare.
    friend bool operator==(const Ref& a, T* b) { return a.get() == b; }

private:
    Handle handle_;
};

} // namespace engine
