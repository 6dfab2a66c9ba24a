// MeleeZone: the trigger volume in front of a character that its melee attack lands in. It keeps
// the colliders inside, so a strike reaches whoever stands there at that moment.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <string>
#include <vector>

namespace rpg {

class Combatant;

class MeleeZone final : public engine::Behaviour {
    KES_COMPONENT(MeleeZone, engine::Behaviour)
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override { inside_.clear(); }

    // The living opponents of a character tagged `attackerTag` inside, each once, with their objects.
    struct Target {
        Combatant* combatant;
        engine::GameObject* object;
    };
    std::vector<Target> Targets(const std::string& attackerTag) const;

private:
    std::vector<engine::Ref<engine::Collider>> inside_;
};

} // namespace rpg
