/*
 * Hands out generational handles for engine objects from one process-wide slot table and resolves
 * them back to pointers. Constructing an Object takes a slot; destroying it bumps the slot's
 * generation, which turns older handles into null. A CloneContext reserves handles before the
 * copies exist. The Object copy constructor then asks the active context for its reserved handle
 * and binds itself to it, so references remapped earlier already point at the copy.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool inUse = false;
};

struct Registry {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never handed out
    std::vector<uint32_t> freeList;
    size_t live = 0;
    int nextInstanceId = 1;
};

// Built on first use, so an Object constructed during static initialization finds it ready.
Registry& registry() {
    static Registry r;
    return r;
}

thread_local CloneContext* t_activeClone = nullptr;

} // namespace

Handle ObjectRegistry::Reserve() {
    Registry& r = registry();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back(Slot{});
    }
    Slot& s = r.slots[index];
    s.inUse = true;
    s.object = nullptr;
    return Handle{index, s.generation};
}

Handle ObjectRegistry::Allocate(Object* object) {
    Handle h = Reserve();
    Bind(h, object);
    return h;
}

void ObjectRegistry::Bind(Handle handle, Object* object) {
    Registry& r = registry();
    assert(handle.index < r.slots.size() && r.slots[handle.index].generation == handle.generation);
    Slot& s = r.slots[handle.index];
    // Reserve leaves the pointer null, so a slot counts as live only from its first non-null bind.
    if (!s.object && object) ++r.live;
    s.object = object;
}

void ObjectRegistry::Release(Handle handle) {
    Registry& r = registry();
    if (handle.IsNull() || handle.index >= r.slots.size()) return;
    Slot& s = r.slots[handle.index];
    // A stale handle is ignored, so releasing twice can't free a slot that now belongs to another
    // object.
    if (s.generation != handle.generation) return;
    if (s.object) --r.live;
    s.object = nullptr;
    s.inUse = false;
    // A slot freed at generation 1 is handed out again as 2, so a kept handle {5, 1} stops
    // matching and resolves to null.
    ++s.generation;
    if (s.generation == 0) s.generation = 1; // wrapped: 0 means "never set"
    r.freeList.push_back(handle.index);
}

Object* ObjectRegistry::Resolve(Handle handle) {
    if (handle.IsNull()) return nullptr;
    Registry& r = registry();
    if (handle.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
}

size_t ObjectRegistry::liveCount() {
    return registry().live;
}

Object::Object() : handle_(ObjectRegistry::Allocate(this)), instanceId_(registry().nextInstanceId++) {}

Object::Object(std::string objectName) : Object() {
    name = std::move(objectName);
}

Object::Object(const Object& other) : name(other.name), instanceId_(registry().nextInstanceId++) {
    CloneContext* clone = t_activeClone;
    Handle reserved = clone ? clone->Find(other.handle_) : Handle{};
    if (!reserved.IsNull()) {
        handle_ = reserved;
        ObjectRegistry::Bind(handle_, this);
    } else {
        handle_ = ObjectRegistry::Allocate(this);
    }
}

// Runs after the derived destructors, so the handle still resolves while they execute.
Object::~Object() {
    ObjectRegistry::Release(handle_);
}

struct CloneContext::Impl {
    std::unordered_map<uint64_t, Handle> map;
};

CloneContext::CloneContext() : impl_(new Impl), previous_(t_activeClone) {
    t_activeClone = this;
}

CloneContext::~CloneContext() {
    // Contexts nest, so they must be destroyed in reverse order of creation for the outer one to
    // become active again.
    t_activeClone = previous_;
    // Slots reserved for copies that were never made go back to the pool.
    for (auto& [key, h] : impl_->map)
        if (!ObjectRegistry::Resolve(h)) ObjectRegistry::Release(h);
    delete impl_;
}

Handle CloneContext::Reserve(const Object& original) {
    Handle h = ObjectRegistry::Reserve();
    impl_->map[original.handle().Key()] = h;
    return h;
}

Handle CloneContext::Find(Handle original) const {
    auto it = impl_->map.find(original.Key());
    return it == impl_->map.end() ? Handle{} : it->second;
}

Handle CloneContext::Remap(Handle handle) {
    CloneContext* clone = t_activeClone;
    if (!clone || handle.IsNull()) return handle;
    Handle mapped = clone->Find(handle);
    // Handles outside the cloned set pass through unchanged, so a copy keeps referring to the same
    // outside objects.
    return mapped.IsNull() ? handle : mapped;
}

CloneContext* CloneContext::active() {
    return t_activeClone;
}

} // namespace engine
