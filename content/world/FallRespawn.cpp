/*
 * Runs a small state machine from Update, with down_ telling whether the player is standing or
 * fallen. Each frame Track first refreshes the player, the status and the monsters' first places;
 * then Update either looks for a fall or, once down, waits for F6 or the timer. GetUp ends the
 * fall: it asks RespawnPlace for a position, moves and revives the player, and has ResetMonsters
 * send the nearby monsters home.
 */
#include "content/world/FallRespawn.h"

#include "combat/StatusC.h"
#include "content/widgets/UiBuilder.h"
#include "engine/camera/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "packages/rpg/SaveLoad.h"
#include "packages/rpg/Sides.h"
#include "state/Palette.h"

using namespace engine;

namespace content {

void FallRespawn::Awake() {
    GameObject* canvas = widgets::MakeCanvas("FallScreen", 30);
    widgets::Box("Shade", canvas->transform(), Palette::kFallShade, widgets::Anchor::Fill(), {0, 0}, {0, 0});
    widgets::Caption("Title", canvas->transform(), "You fell", 72, Palette::kFallTitle,
                     widgets::Anchor::At(0.5f, 0.5f), {0, 40}, {800, 100});
    // The hint is chosen once, from the value respawn has when Awake runs.
    widgets::Caption("Hint", canvas->transform(),
                     respawn ? "Back on your feet in a moment    F6: load your save"
                             : "The round starts again",
                     22, Palette::kText, widgets::Anchor::At(0.5f, 0.5f), {0, -30}, {800, 36});
    canvas->SetActive(false);
    screen = canvas;
}

void FallRespawn::Track() {
    // While the player is up the lookup repeats, so a replaced player is picked up; during a fall
    // the known one is kept, because GetUp needs it even when it is inactive.
    if (!player_ || (player_->activeInHierarchy() && !down_)) {
        if (GameObject* p = GameObject::FindWithTag(rpg::kPlayerTag)) {
            if (auto* s = p->GetComponentInChildren<StatusC>()) {
                player_ = p->transform()->root()->gameObject();
                status_ = s;
                hadPlayer_ = true;
            }
        }
    }
    for (GameObject* monster : GameObject::FindGameObjectsWithTag(rpg::kEnemyTag)) {
        const uint64_t id = uint64_t(monster->GetInstanceID());
        // Only the first sighting is stored. A monster first seen at x = 10 that has wandered to x
        // = 40 still has its home at 10.
        if (!homes_.contains(id))
            homes_.emplace(id,
                           Home{monster, monster->transform()->position(), monster->transform()->rotation()});
    }
    std::erase_if(homes_, [](const auto& entry) { return !entry.second.monster; });
}

void FallRespawn::Update() {
    Track();
    if (!down_) {
        // A vanished status counts as a fall only if the player object is gone too and had been
        // seen before, so a world still waiting for its player shows no screen.
        const bool fallen = status_ ? status_->isDead() : (hadPlayer_ && !player_);
        if (!fallen) return;
        down_ = true;
        downSince_ = Time::time();
        // Kept now because GetUp moves the player before the monsters are reset.
        fellAt_ = player_ ? player_->transform()->position() : Vector3(0.0f);
        if (GameObject* s = screen.get()) s->SetActive(true);
        Debug::Log("You fell");
        return;
    }
    if (!respawn) return;
    // The quick load is the player's own key; it lives on the fallen (inactive) player.
    if (Input::GetKeyDown(KeyCode::F6) && player_)
        if (auto* save = player_->GetComponentInChildren<rpg::SaveLoad>(true); save && save->LoadGame())
            return;
    // A quick load that fails ends up here too. With 2.5 seconds, a fall at time 10 ends on the
    // first frame at or after 12.5.
    if (Time::time() - downSince_ >= fallSeconds) GetUp();
}

bool FallRespawn::RespawnPlace(Vector3& at, Quaternion& rotation) const {
    // Saved coordinates mean something only in the scene they were saved in, so the names must
    // match.
    if (rpg::SaveLoad::HasSave() &&
        PlayerPrefs::GetString(rpg::SaveLoad::kSceneKey) == SceneManager::GetActiveScene().name()) {
        at = {PlayerPrefs::GetFloat("PlayerX"), PlayerPrefs::GetFloat("PlayerY"),
              PlayerPrefs::GetFloat("PlayerZ")};
        rotation = player_ ? player_->transform()->rotation() : Quaternion(1, 0, 0, 0);
        return true;
    }
    if (GameObject* point = spawnPointName.empty() ? nullptr : GameObject::Find(spawnPointName)) {
        at = point->transform()->position();
        rotation = point->transform()->rotation();
        return true;
    }
    // Both outputs are left untouched here, which GetUp relies on.
    return false;
}

void FallRespawn::GetUp() {
    if (!down_) return;
    if (GameObject* s = screen.get()) s->SetActive(false);
    GameObject* player = player_.get();
    StatusC* status = status_.get();
    if (!player || !status) {
        // Nothing left to get up: the world starts afresh.
        Debug::LogWarning("FallRespawn: the fallen player is gone; reloading {}",
                          SceneManager::GetActiveScene().name());
        SceneManager::LoadScene(SceneManager::GetActiveScene().name());
        down_ = false;
        return;
    }
    // Starting values for RespawnPlace: if it finds nowhere, the player gets up on the spot.
    Vector3 at = player->transform()->position();
    Quaternion rotation = player->transform()->rotation();
    RespawnPlace(at, rotation);
    player->transform()->SetPositionAndRotation(at, rotation);
    // Must come before down_ is cleared, or the next Update would see a dead status and begin
    // another fall.
    status->Revive();
    player->SetActive(true);
    Physics::SyncTransforms();
    if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
        if (auto* follow = cam->GetComponent<FollowCamera>()) {
            follow->target = player->transform();
            follow->SnapToTarget();
        }
    // Measured from where the player fell, not from the place they got up.
    ResetMonsters(fellAt_);
    down_ = false;
    Debug::Log("Back on your feet at ({}, {}, {})", at.x, at.y, at.z);
}

void FallRespawn::ResetMonsters(const Vector3& around) {
    for (auto& [id, home] : homes_) {
        GameObject* monster = home.monster.get();
        auto* status = monster ? monster->GetComponent<StatusC>() : nullptr;
        if (!status || status->isDead() || !monster->activeInHierarchy()) continue;
        // The monster's present position counts, not its home: with a radius of 60, one standing
        // 60 away is reset and one at 61 is left alone.
        if (glm::distance(monster->transform()->position(), around) > resetRadius) continue;
        status->Revive();
        if (auto* agent = monster->GetComponent<NavMeshAgent>()) {
            // The old path is dropped so that the agent does not walk off along it after the warp.
            agent->ResetPath();
            agent->Warp(home.position);
        } else {
            monster->transform()->SetPosition(home.position);
        }
        monster->transform()->SetRotation(home.rotation);
    }
}

} // namespace content
