/*
 * Hands out copies of template objects and takes them back switched off, so a later spawn can
 * reuse them. A spawn first makes sure the template has a pool, then takes the last returned copy
 * or, with none left, instantiates a new one. Setting up a pool only reserves room; Preload makes
 * copies ahead of time by spawning and despawning them.
 */
#include "world/QuorlPool.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"

#include <string>

using namespace engine;

namespace Quorl::Utility {

// Each PoolOther sits behind a unique_ptr, so the raw myPool pointers stay valid while the map
// grows.
std::map<uint64_t, std::unique_ptr<QuorlPool::PoolOther>>& QuorlPool::pools() {
    static std::map<uint64_t, std::unique_ptr<PoolOther>> map;
    return map;
}

QuorlPool::PoolOther::PoolOther(GameObject* source, int initialQuantity) : sourceTemplate(source) {
    inactive.reserve(size_t(initialQuantity > 0 ? initialQuantity : 0));
}

GameObject* QuorlPool::PoolOther::Spawn(const Vector3& position, const Quaternion& rotation) {
    GameObject* object = nullptr;
    // Copies destroyed while they waited are skipped until a live one or an empty stack.
    while (!object && !inactive.empty()) {
        object = inactive.back().get();
        inactive.pop_back();
    }
    if (!object) {
        GameObject* original = sourceTemplate.get();
        if (!original) return nullptr;
        object = Instantiate(original, position, rotation);
        if (!object) return nullptr;
        object->name = original->name + " (" + std::to_string(nextId) + ")";
        ++nextId;
        object->AddComponent<PoolMember>()->myPool = this;
    }
    // A reused copy still stands where it was put away, so it is moved before it is switched on.
    object->transform()->SetPosition(position);
    object->transform()->SetRotation(rotation);
    object->SetActive(true);
    return object;
}

void QuorlPool::PoolOther::Despawn(GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    inactive.emplace_back(object);
}

void QuorlPool::Init(GameObject* original, int quantity) {
    if (!original) return;
    auto& map = pools();
    const uint64_t key = original->handle().Key();
    if (map.count(key)) return;
    map.emplace(key, std::make_unique<PoolOther>(original, quantity));
}

QuorlPool::PoolOther* QuorlPool::PoolOf(GameObject* original) {
    if (!original) return nullptr;
    auto it = pools().find(original->handle().Key());
    return it == pools().end() ? nullptr : it->second.get();
}

GameObject* QuorlPool::Spawn(GameObject* original, const Vector3& position, const Quaternion& rotation) {
    Init(original, DEFAULT_POOL_SIZE);
    PoolOther* pool = PoolOf(original);
    return pool ? pool->Spawn(position, rotation) : nullptr;
}

void QuorlPool::Despawn(GameObject* object) {
    if (!object) return;
    auto* member = object->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        Debug::Log("Object '{}' wasn't spawned from a pool. Destroying it instead.", object->name);
        Destroy(object);
        return;
    }
    member->myPool->Despawn(object);
}

void QuorlPool::Preload(GameObject* original, int quantity) {
    Init(original, quantity);
    std::vector<GameObject*> made;
    for (int i = 0; i < quantity; ++i)
        made.push_back(Spawn(original, Vector3(0.0f), Quaternion(1, 0, 0, 0)));
    // Copies go back only after all are taken; returning each at once would hand out the same one
    // again. With 2 idle copies and a quantity of 3, two are reused and one is made.
    for (GameObject* object : made)
        Despawn(object);
}

} // namespace Quorl::Utility
