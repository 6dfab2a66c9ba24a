/*
 * Places the player at scene start along one of two paths, depending on whether an object tagged
 * Player already exists. A new player takes the template's pose, then a teleporter's point, then a
 * saved position, each overriding the one before. An existing player is moved by the point name
 * held in its StatusC. Both paths consume the teleporter's arrival name and write the final
 * position to PlayerPrefs.
 */
#include "world/SpawnPlayerC.h"

#include "combat/StatusC.h"
#include "engine/camera/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "world/TeleporterC.h"

using namespace engine;

namespace {

// The camera that travels with the player: a main camera kept across scene loads.
GameObject* TravellingCamera() {
    for (GameObject* cam : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (cam->scene() == &Engine::current().persistentScene()) return cam;
    return nullptr;
}

} // namespace

// Called after all moves are done, so that the stored keys hold the final place.
void SpawnPlayerC::WritePosition(Transform* at) {
    const Vector3 p = at->position();
    PlayerPrefs::SetFloat("PlayerX", p.x);
    PlayerPrefs::SetFloat("PlayerY", p.y);
    PlayerPrefs::SetFloat("PlayerZ", p.z);
}

void SpawnPlayerC::Start() {
    GameObject* existing = GameObject::FindWithTag("Player");
    if (!existing) {
        if (!player) {
            Debug::LogWarning("SpawnPlayerC {}: no player template", gameObject()->name);
            return;
        }
        GameObject* created = Instantiate(player.get(), transform()->position(), transform()->rotation());
        spawned_ = created;
        // A player that comes from a scene whose own player stays behind (the mission) still
        // arrives at the spawn point its teleporter named.
        const std::string pointName = TeleporterC::TakeArrivalPoint();
        if (GameObject* point = pointName.empty() ? nullptr : GameObject::Find(pointName)) {
            created->transform()->SetPositionAndRotation(point->transform()->position(),
                                                         point->transform()->rotation());
            if (auto* status = created->GetComponentInChildren<StatusC>()) status->spawnPointName = pointName;
        }
        // A quick load puts the new player back at the saved place.
        if (onLoadGame && PlayerPrefs::HasKey("PlayerX")) {
            // Runs after the spawn point step so that the saved place wins. Only the position is
            // replaced; the rotation stays.
            created->transform()->SetPosition({PlayerPrefs::GetFloat("PlayerX"),
                                               PlayerPrefs::GetFloat("PlayerY"),
                                               PlayerPrefs::GetFloat("PlayerZ")});
            onLoadGame = false;
        }
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
            mainCam = cam->transform();
            if (auto* follow = cam->GetComponent<FollowCamera>()) {
                // The target must be set before the snap, which would otherwise have no new player
                // to go to.
                follow->target = created->transform();
                follow->SnapToTarget();
            }
        }
        WritePosition(created->transform());
        Cursor::SetLockState(CursorLockMode::Locked);
        Cursor::SetVisible(false);
        return;
    }
    // The name is dropped here because StatusC carries it for an existing player; left in place,
    // it could send a player created later to the wrong point.
    TeleporterC::TakeArrivalPoint();
    // The topmost parent is moved, so whatever the player hangs under comes along with it.
    Transform* root = existing->transform()->root();
    auto* status = existing->GetComponentInChildren<StatusC>();
    GameObject* point =
        status && !status->spawnPointName.empty() ? GameObject::Find(status->spawnPointName) : nullptr;
    // A loaded position is left alone, and so is the player's place when the named point is not in
    // this scene.
    if (point && !onLoadGame)
        root->SetPositionAndRotation(point->transform()->position(), point->transform()->rotation());
    WritePosition(root);
    // The flag is static and outlives the scene, so it is cleared only after the test above has
    // used it.
    onLoadGame = false;
    if (GameObject* kept = TravellingCamera()) {
        // A scene may bring its own main camera; all but the travelling one are removed so that a
        // single one remains.
        for (GameObject* cam : GameObject::FindGameObjectsWithTag("MainCamera"))
            if (cam != kept) Destroy(cam);
        if (auto* follow = kept->GetComponent<FollowCamera>()) follow->SnapToTarget();
    }
}
