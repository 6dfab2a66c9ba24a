/*
 * Picks a tagged spawn point in Start and leaves the waiting, the creation and the removal to the
 * Respawn coroutine.
 */
#include "combat/RespawnMonsterC.h"

#include "engine/platform/Debug.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"

using namespace engine;

void RespawnMonsterC::Start() {
    std::vector<GameObject*> points = GameObject::FindGameObjectsWithTag(pointName);
    if (points.empty()) {
        Debug::LogWarning("RespawnMonsterC {}: no spawn point tagged \"{}\"; nothing is created",
                          gameObject()->name, pointName);
        // Same lifetime as in the normal course: the delay plus one second, 4 s by default.
        Destroy(gameObject(), delay + 1.0f);
        return;
    }
    GameObject* point = points[size_t(Random::Range(0, int(points.size())))];
    StartCoroutine(Respawn(point->transform()));
}

Routine RespawnMonsterC::Respawn(Ref<Transform> point) {
    co_await Wait(delay);
    // Tested after the wait, so what counts is whether both exist at spawn time.
    if (enemy && point) {
        Vector3 offset(Random::Range(0.0f, randomPoint), 0.0f, Random::Range(0.0f, randomPoint));
        GameObject* copy = Instantiate(enemy.get(), point->position() + offset, point->rotation());
        if (copy) copy->name = enemy->name;
    }
    Destroy(gameObject(), 1.0f);
}
