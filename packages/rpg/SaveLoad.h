// SaveLoad: the quick save of a world scene, on the player's object (which travels between
// scenes). Saving stores the scene and the player's place under "PlayerX", "PlayerY", "PlayerZ";
// loading opens the saved scene and puts the player back at the stored place, telling the game
// (load hook) that the spawn point is not to be used this time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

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

    void OnEnable() override;
    void OnDisable() override;

private:
    void SceneLoaded(engine::Scene* scene);
    bool pending_ = false;
};

} // namespace rpg
