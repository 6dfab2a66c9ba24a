// SaveLoad: the quick save of a world scene, on the player's object: F5 saves the scene and the
// player's place under "PlayerX", "PlayerY", "PlayerZ"; F6 opens the saved scene again and the
// player comes back at the stored place. The game is told (load hook) that the spawn point is not to
// be used this time; a player that travels between scenes is put back here, one the new scene creates
// is put back by the scene's spawn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <string>

namespace rpg {

class SaveLoad final : public engine::Behaviour {
    KES_COMPONENT(SaveLoad, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    static inline const std::string kSceneKey = "SaveLoadScene";
    // Called when a load has been asked for, before the saved scene is built.
    static inline std::function<void()> loadHook;

    // Writes the scene name and the player's position.
    void SaveGame();
    // Loads the saved scene; false (and nothing happens) when there is no save.
    bool LoadGame();
    static bool HasSave();

    engine::KeyCode saveKey = engine::KeyCode::F5;
    engine::KeyCode loadKey = engine::KeyCode::F6;

    void Update() override;
    void OnGUI() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SceneLoaded(engine::Scene* scene);
    bool pending_ = false;
    float savedAt_ = -100.0f;
};

} // namespace rpg
