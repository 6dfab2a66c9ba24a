/*
 * Keeps a list of fighters and compares their state with what was seen at the previous update,
 * logging the differences. Update first adds newcomers, then checks ailments and falls, then
 * decides whether enemies remain. A fall is handled once: the player's restarts the scene after a
 * delay, an enemy's creates an object that respawns it.
 */
#include "content/arena/ArenaReferee.h"

#include "combat/RespawnMonsterC.h"
#include "combat/StatusC.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/SceneManager.h"
#include "packages/rpg/Sides.h"

#include <algorithm>

using namespace engine;

namespace content {

void ArenaReferee::Watch(GameObject* object) {
    auto* status = object ? object->GetComponent<StatusC>() : nullptr;
    if (!status) return;
    // Update offers the same objects again and again, so those already listed are skipped.
    for (const Watched& w : watched_)
        if (w.object.get() == object) return;
    // Name and tag are copied because they are still needed after the object has been destroyed.
    watched_.push_back(Watched{object, status, object->name, object->tag()});
}

void ArenaReferee::Fallen(const Watched& w) {
    Debug::Log("Arena: {} is defeated", w.name);
    if (w.tag == "Player") {
        StartCoroutine(Restart());
        return;
    }
    // The object's name doubles as its template name; an enemy without such a template stays gone,
    // and so does a fallen ally.
    if (w.tag != rpg::kEnemyTag || !Engine::current().HasTemplate(w.name)) return;
    auto* respawn = GameObject::Create("Respawn " + w.name)->AddComponent<RespawnMonsterC>();
    respawn->enemy = Resources::Load(w.name);
    respawn->delay = respawnDelay;
    respawn->randomPoint = 2.0f;
}

Routine ArenaReferee::Restart() {
    co_await Wait(restartDelay);
    if (!restartScene.empty()) SceneManager::LoadScene(restartScene);
}

void ArenaReferee::Update() {
    for (const Ref<GameObject>& f : fighters)
        if (f) Watch(f.get());
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag(rpg::kEnemyTag))
        Watch(enemy);
    for (GameObject* ally : GameObject::FindGameObjectsWithTag(rpg::kAllyTag)) {
        // A longer list means the ally is new, so its arrival is logged once.
        const size_t before = watched_.size();
        Watch(ally);
        if (watched_.size() > before) Debug::Log("Arena: {} joins the fight", ally->name);
    }
    auto report = [](const std::string& who, bool& was, bool now, const char* on, const char* off) {
        if (now == was) return;
        Debug::Log("Arena: {} {}", who, now ? on : off);
        was = now;
    };
    bool enemiesLeft = false;
    for (Watched& w : watched_) {
        StatusC* s = w.status.get();
        // A destroyed, dead or deactivated fighter counts as down.
        const bool down = !s || s->isDead() || !w.object || !w.object->activeInHierarchy();
        if (down) {
            if (!w.down) Fallen(w);
            w.down = true;
            continue;
        }
        if (w.object->CompareTag(rpg::kEnemyTag)) enemiesLeft = true;
        report(w.name, w.poison, s->poison, "is poisoned", "is no longer poisoned");
        report(w.name, w.stun, s->stun, "is stunned", "recovers from the stun");
        report(w.name, w.web, s->web, "is webbed", "breaks free");
        report(w.name, w.silence, s->silence, "is silenced", "can cast again");
    }
    // `clear_` holds the last result, so the message comes once per clearing.
    if (!enemiesLeft && !clear_ && !watched_.empty()) Debug::Log("Arena: the arena is clear");
    clear_ = !enemiesLeft;
    // Removed after the loop, and only when the object is gone: a body still present would
    // otherwise be added again and reported as a second fall.
    std::erase_if(watched_, [](const Watched& w) { return w.down && !w.object; });
}

} // namespace content
