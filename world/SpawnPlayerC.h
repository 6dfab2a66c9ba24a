// SpawnPlayerC: puts the player into a scene when it starts: creates the player when there is none,
// or moves the player that came from the previous scene to the spawn point its teleporter named
// (after a quick load, the saved place stands instead of the spawn point).
// Either way the player's place is written to the position keys the save and load read.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SpawnPlayerC final : public engine::Behaviour {
    KES_COMPONENT(SpawnPlayerC, engine::Behaviour)
public:
    // Set by the save and load when the player's place comes from a loaded save.
    static inline bool onLoadGame = false;

    engine::Ref<engine::GameObject> player;

    void Start() override;

    engine::GameObject* spawned() const { return spawned_.get(); }

private:
    static void WritePosition(engine::Transform* at);
    engine::Ref<engine::Transform> mainCam;
    engine::Ref<engine::GameObject> spawned_;
};
