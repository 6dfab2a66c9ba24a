#include "world/TeleporterC.h"

#include "combat/GlobalConditionC.h"
#include "combat/StatusC.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/SceneManager.h"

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
    ++teleports_;
    Debug::Log("Teleport to {} at {}", teleportToMap, spawnPointName);
    SceneManager::LoadScene(teleportToMap);
}
