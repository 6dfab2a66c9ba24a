// FallRespawn: what follows a fall in a free-roam world. When the player's status dies a short
// "You fell" screen shows; then, where the world brings the player back itself (Level1), the player
// gets up at the last quick save if it was made in this world, else at the world's spawn point,
// with full health and mana, the monsters around are reset (healed, freed of ailments and put back
// where they first stood), and nothing earned is lost: the same status keeps its level and
// experience, and no balance is touched. F6 loads the quick save while the screen shows. Where the
// world restarts itself (the Arena's round), the screen only shows.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>
#include <unordered_map>
#include <vector>

class StatusC;

namespace content {

class FallRespawn final : public engine::Behaviour {
    KES_COMPONENT(FallRespawn, engine::Behaviour)
public:
    // Seconds the fall screen shows before the player gets up.
    float fallSeconds = 2.5f;
    // Bring the player back here (false: the scene restarts by other means; the screen only shows).
    bool respawn = true;
    // The spawn point used without a save of this world.
    std::string spawnPointName;
    // Monsters within this distance of where the player fell are reset.
    float resetRadius = 60.0f;
    // The screen ("FallScreen" canvas), built when the component is created.
    engine::Ref<engine::GameObject> screen;

    void Awake() override;
    void Update() override;

    bool isDown() const { return down_; }
    // Where the player gets up: the quick save's place in this world, else the spawn point.
    bool RespawnPlace(engine::Vector3& at, engine::Quaternion& rotation) const;
    // Gets the fallen player up now (what the end of the screen does).
    void GetUp();

private:
    void Track();
    void ResetMonsters(const engine::Vector3& around);

    engine::Ref<engine::GameObject> player_;
    engine::Ref<StatusC> status_;
    bool hadPlayer_ = false;
    bool down_ = false;
    float downSince_ = 0.0f;
    engine::Vector3 fellAt_{0.0f};
    struct Home {
        engine::Ref<engine::GameObject> monster;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::unordered_map<uint64_t, Home> homes_;
};

} // namespace content
