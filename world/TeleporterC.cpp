/*
 * Sends the player to another scene: a tagged collider entering the trigger records the arrival
 * point, and ChangeMap checks the target scene and starts the Travel coroutine. Travel loads in
 * the background and updates the progress that OnGUI draws. The arrival point is static, so it
 * outlives this object until TakeArrivalPoint empties it.
 */
#include "world/TeleporterC.h"

#include "combat/GlobalConditionC.h"
#include "combat/StatusC.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/Screen.h"
#include "state/Palette.h"

#include <algorithm>

#include <utility>

using namespace engine;

void TeleporterC::RegisterMethods(MethodTable& table) {
    table.Add("ChangeMap", &TeleporterC::ChangeMap);
}

std::string TeleporterC::TakeArrivalPoint() {
    return std::exchange(arrivalPoint_, std::string());
}

void TeleporterC::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (!allowMountEnter && GlobalConditionC::freezePlayer) return;
    GameObject* entering = other->gameObject();
    auto* status = entering->GetComponent<StatusC>();
    // The collider may sit on a child object, so the status is also looked for in its parents.
    if (!status) status = entering->GetComponentInParent<StatusC>();
    if (status) status->spawnPointName = spawnPointName;
    arrivalPoint_ = spawnPointName;
    ChangeMap();
}

void TeleporterC::ChangeMap() {
    for (GameObject* mount : GameObject::FindGameObjectsWithTag("Mount"))
        mount->SendMessage("DestroySelf");
    if (!SceneManager::Exists(teleportToMap)) {
        Debug::LogWarning("TeleporterC {}: there is no scene \"{}\"", gameObject()->name, teleportToMap);
        return;
    }
    // A call during a running load stops here, so one teleporter neither counts the trip twice nor
    // starts a second load.
    if (travelling_) return;
    ++teleports_;
    Debug::Log("Teleport to {} at {}", teleportToMap, spawnPointName);
    StartCoroutine(Travel());
}

Routine TeleporterC::Travel() {
    travelling_ = true;
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(teleportToMap);
    if (!load) {
        travelling_ = false;
        co_return;
    }
    // Activation is held back until the loop sees progress of 0.9.
    load->SetAllowSceneActivation(false);
    while (!load->isDone()) {
        progress_ = load->progress();
        if (progress_ >= 0.9f) load->SetAllowSceneActivation(true);
        co_await NextFrame();
    }
}

void TeleporterC::OnGUI() {
    if (!travelling_) return;
    const float w = float(Screen::width()), h = float(Screen::height());
    // The GUI colour is shared, so it is saved here and put back at the end.
    const glm::vec4 tint = GUI::color;
    GUI::color = Palette::kTravelShade;
    GUI::Box(Rect(0, 0, w, h));
    GUIStyle title;
    title.fontSize = 30;
    title.bold = true;
    title.alignment = TextAnchor::MiddleCenter;
    GUI::color = Palette::kWhite;
    GUI::Label(Rect(0, h * 0.5f - 70.0f, w, 40.0f), "Travelling to " + teleportToMap, title);
    GUI::color = Palette::kTravelTrack;
    GUI::Box(Rect(w * 0.25f, h * 0.5f, w * 0.5f, 18.0f));
    GUI::color = Palette::kTravelFill;
    // Progress of 0.9 fills the bar: 0.45 gives half the track, and the cap stops it overrunning.
    GUI::Box(Rect(w * 0.25f, h * 0.5f, w * 0.5f * std::min(1.0f, progress_ / 0.9f), 18.0f));
    GUI::color = tint;
}
