#include "packages/rpg/SaveLoad.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/SceneManager.h"

using namespace engine;

namespace rpg {

void SaveLoad::RegisterMethods(MethodTable& table) {
    table.Add("SaveGame", &SaveLoad::SaveGame);
    table.Add("LoadGame", &SaveLoad::LoadGame);
}

void SaveLoad::OnEnable() {
    SceneManager::sceneLoaded().Subscribe(this, &SaveLoad::SceneLoaded);
}

void SaveLoad::OnDisable() {
    SceneManager::sceneLoaded().Unsubscribe(this, &SaveLoad::SceneLoaded);
}

bool SaveLoad::HasSave() {
    return !PlayerPrefs::GetString(kSceneKey).empty() && PlayerPrefs::HasKey("PlayerX");
}

void SaveLoad::SaveGame() {
    const Vector3 at = transform()->root()->position();
    PlayerPrefs::SetString(kSceneKey, SceneManager::GetActiveScene().name());
    PlayerPrefs::SetFloat("PlayerX", at.x);
    PlayerPrefs::SetFloat("PlayerY", at.y);
    PlayerPrefs::SetFloat("PlayerZ", at.z);
    Debug::Log("Game saved in {} at ({}, {}, {})", SceneManager::GetActiveScene().name(), at.x, at.y, at.z);
}

bool SaveLoad::LoadGame() {
    const std::string scene = PlayerPrefs::GetString(kSceneKey);
    if (!HasSave() || !SceneManager::Exists(scene)) {
        Debug::LogWarning("SaveLoad: no saved game to load");
        return false;
    }
    pending_ = true;
    if (loadHook) loadHook();
    SceneManager::LoadScene(scene);
    return true;
}

void SaveLoad::SceneLoaded(Scene*) {
    if (!pending_) return;
    pending_ = false;
    // Before any component of the new scene starts, so the spawn step sees the loaded place.
    transform()->root()->SetPosition({PlayerPrefs::GetFloat("PlayerX"), PlayerPrefs::GetFloat("PlayerY"),
                                      PlayerPrefs::GetFloat("PlayerZ")});
}

} // namespace rpg
