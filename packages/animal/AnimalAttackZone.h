// AnimalAttackZone: the trigger volume in front of the player's animal. It keeps the colliders
// that are inside it, so that a strike lands on whatever stands there at that moment.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace animal {

class Damageable;

class AnimalAttackZone final : public engine::Behaviour {
    KES_COMPONENT(AnimalAttackZone, engine::Behaviour)
public:
    // Only objects with this tag are struck.
    std::string targetTag = "Enemy";

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override { inside_.clear(); }

    // The struck parts of the active objects inside, each once.
    std::vector<Damageable*> Targets() const;
    size_t insideCount() const { return inside_.size(); }

private:
    std::vector<engine::Ref<engine::Collider>> inside_;
};

} // namespace animal
