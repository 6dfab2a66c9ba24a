// Base of every engine object (game objects, components, assets): identity and a generational handle.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Object;

// A slot index plus the generation the slot had when the handle was taken. A handle whose
// generation no longer matches reads as null, so references go stale safely on destruction.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    uint64_t Key() const { return (uint64_t(index) << 32) | generation; }
    friend bool operator==(Handle a, Handle b) { return a.index == b.index && a.generation == b.generation; }
};

// Process-wide slot table. Generations only ever grow, so a handle kept across engine restarts
// (tests) never resolves to an unrelated object.
class ObjectRegistry {
public:
    static Handle Allocate(Object* object);
    static Handle Reserve();
    static void Bind(Handle handle, Object* object);
    static void Release(Handle handle);
    static Object* Resolve(Handle handle);
    static size_t liveCount();
};

class Object {
public:
    Object();
    explicit Object(std::string objectName);
    // A copy is a new object: it gets a fresh identity (or the one an active clone reserved for it).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    Handle handle() const { return handle_; }
    virtual const char* GetTypeName() const { return "Object"; }

    std::string name;

private:
    Handle handle_;
    int instanceId_ = 0;
};

// While a clone is being made, maps handles of the original objects to the handles reserved for
// their copies; references copied meanwhile are redirected to the copies.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    Handle Reserve(const Object& original);
    static Handle Remap(Handle handle);
    static CloneContext* active();
    Handle Find(Handle original) const;

private:
    struct Impl;
    Impl* impl_;
    CloneContext* previous_;
};

} // namespace engine
