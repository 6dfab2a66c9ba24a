// ArenaReferee: calls the arena's fight in the log as it happens (ailments taken and shaken off,
// companions joining, fighters falling, the arena cleared), for players reading the log and for
// scripted runs that check it. A fallen monster comes back at a spawn point after a while; a fallen
// player starts the arena afresh.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

#include <vector>

class StatusC;

namespace content {

class ArenaReferee final : public engine::Behaviour {
    KES_COMPONENT(ArenaReferee, engine::Behaviour)
public:
    // The fighters watched; companions are picked up as they appear.
    std::vector<engine::Ref<engine::GameObject>> fighters;
    float respawnDelay = 6.0f;
    float restartDelay = 4.0f;
    // The scene loaded again when the player falls.
    std::string restartScene;

    void Update() override;

private:
    struct Watched {
        engine::Ref<engine::GameObject> object;
        engine::Ref<StatusC> status;
        std::string name;
        std::string tag;
        bool poison = false, stun = false, web = false, silence = false, down = false;
    };
    void Watch(engine::GameObject* object);
    void Fallen(const Watched& w);
    engine::Routine Restart();
    std::vector<Watched> watched_;
    bool clear_ = false;
};

} // namespace content
