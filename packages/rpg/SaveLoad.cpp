/*
 * Stores the scene name and the root object's position in PlayerPrefs and restores them across a
 * scene change. Loading has two halves: LoadGame sets pending_ and asks for the scene, and
 * SceneLoaded applies the position when the scene reports in. The subscription lasts only while
 * the component is enabled, so it must be enabled at that moment to place the player.
 */
#include "packages/rpg/SaveLoad.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/Screen.h"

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
    // Matches the subscription in OnEnable, so a disabled component gets no more calls.
    SceneManager::sceneLoaded().Unsubscribe(this, &SaveLoad::SceneLoaded);
}

void SaveLoad::Update() {
    if (Input::GetKeyDown(saveKey)) SaveGame();
    if (Input::GetKeyDown(loadKey)) LoadGame();
}

// Shows the note for two seconds after savedAt_, in unscaled time so that a paused game does not
// keep it up. savedAt_ starts at -100, which keeps the note hidden at startup.
void SaveLoad::OnGUI() {
    // A short note that the save went through.
    if (Time::unscaledTime() - savedAt_ > 2.0f) return;
    GUIStyle style;
    style.fontSize = 22;
    style.bold = true;
    style.alignment = TextAnchor::MiddleCenter;
    GUI::Label(Rect(0.0f, float(Screen::height()) * 0.3f, float(Screen::width()), 40.0f), "Game saved",
               style);
}

bool SaveLoad::HasSave() {
    // Both are needed: a scene name without a position is not a save.
    return !PlayerPrefs::GetString(kSceneKey).empty() && PlayerPrefs::HasKey("PlayerX");
}

void SaveLoad::SaveGame() {
    // The root is saved because SceneLoaded moves the root; the two must use the same transform.
    const Vector3 at = transform()->root()->position();
    PlayerPrefs::SetString(kSceneKey, SceneManager::GetActiveScene().name());
    PlayerPrefs::SetFloat("PlayerX", at.x);
    PlayerPrefs::SetFloat("PlayerY", at.y);
    PlayerPrefs::SetFloat("PlayerZ", at.z);
    savedAt_ = Time::unscaledTime();
    Debug::Log("Game saved in {} at ({}, {}, {})", SceneManager::GetActiveScene().name(), at.x, at.y, at.z);
}

bool SaveLoad::LoadGame() {
    const std::string scene = PlayerPrefs::GetString(kSceneKey);
    // Checked before anything changes, so a save naming a scene that no longer exists leaves the
    // current game running.
    if (!HasSave() || !SceneManager::Exists(scene)) {
        Debug::LogWarning("SaveLoad: no saved game to load");
        return false;
    }
    // Set before LoadScene, so the flag is already up whenever SceneLoaded is called.
    pending_ = true;
    if (loadHook) loadHook();
    SceneManager::LoadScene(scene);
    return true;
}

void SaveLoad::SceneLoaded(Scene*) {
    // The signal also comes for ordinary scene changes, which must not move the player.
    if (!pending_) return;
    pending_ = false;
    // Before any component of the new scene starts, so the spawn step sees the loaded place.
    transform()->root()->SetPosition({PlayerPrefs::GetFloat("PlayerX"), PlayerPrefs::GetFloat("PlayerY"),
                                      PlayerPrefs::GetFloat("PlayerZ")});
}

} // namespace rpg
