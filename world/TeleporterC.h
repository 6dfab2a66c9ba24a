// TeleporterC: a trigger volume that takes the player to another scene and names the spawn point to
// arrive at there.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/runtime/AsyncOperation.h"

#include <memory>

#include <string>

class TeleporterC final : public engine::Behaviour {
    KES_COMPONENT(TeleporterC, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    std::string teleportToMap = "Level1";
    std::string spawnPointName = "PlayerSpawn1";
    bool allowMountEnter = true;

    void OnTriggerEnter(engine::Collider* other) override;
    // Loads the scene in the background behind a progress screen (the world scenes bake their
    // navigation while they load).
    void ChangeMap();
    void OnGUI() override;
    bool travelling() const { return travelling_; }

    // The spawn point named by the last teleporter taken, for a player created in the new scene;
    // reading it clears it.
    static std::string TakeArrivalPoint();
    // Teleports taken since the program started.
    static int teleports() { return teleports_; }

private:
    engine::Routine Travel();
    bool travelling_ = false;
    float progress_ = 0.0f;
    static inline std::string arrivalPoint_;
    static inline int teleports_ = 0;
};
